#import "core/stream_objects.h"

#include <atomic>
#include <deque>
#include <memory>
#include <utility>

#import "api/qor_sdk_subscriber.h"
#import "api/qor_sdk_user.h"
#import "bridge/base_private.h"
#import "bridge/call_failures.h"
#import "bridge/failures.h"
#import "bridge/values.h"
#import "core/host_replies.h"
#include "objc/core/step_guard.h"

@interface Qor_sdkFeedCollector (QorPrivate)
// Takes ownership of a std::shared_ptr<FeedState>.
- (void)qor_setFeed:(void*)feed;
@end

@interface Qor_sdkFlowWrapper (QorMaking)
// Takes ownership of a StreamCore.
- (void)qor_setCore:(void*)core;
@end

namespace qor::objc {
namespace {

// One event of a host's stream, with the completion handler of the value (nil for its end).
struct FeedEvent {
  Outcome<std::any> outcome;
  HeldBlock<CompletionBlock> ack;
};

// One collection of a host's stream, shared by the SDK's collector, the host's completion
// handler and the collecting task. Main thread.
struct FeedState {
  explicit FeedState(const ValueCheck& values) : check(values) {}

  ValueCheck check;
  // The task's wait for the next event, while it waits.
  std::shared_ptr<PendingReply> waiting;
  // Events that came while the task was busy.
  std::deque<FeedEvent> queued;
  // The completion handler of the value the task holds now.
  HeldBlock<CompletionBlock> ack{nullptr};
  // The stream ended, failed or was stopped: nothing more is taken.
  bool ended = false;

  void deliver(FeedEvent event) {
    if (!waiting) {
      queued.push_back(std::move(event));
      return;
    }
    auto reply = std::move(waiting);
    ack = std::move(event.ack);
    reply->complete(std::move(event.outcome));
  }

  void await(const std::shared_ptr<PendingReply>& reply) {
    if (queued.empty()) {
      waiting = reply;
      return;
    }
    FeedEvent event = std::move(queued.front());
    queued.pop_front();
    ack = std::move(event.ack);
    reply->complete(std::move(event.outcome));
  }

  // The task has taken the value it held: the host may send the next.
  void release() {
    HeldBlock<CompletionBlock> taken = std::exchange(ack, HeldBlock<CompletionBlock>(nullptr));
    CompletionBlock handler = taken.get();
    if (handler != nullptr)
      callHost(^{
        handler(unit(), nil);
      });
  }

  // The collection stopped with `failure`: every value the task did not take is refused.
  void stop(NSError* failure) {
    ended = true;
    waiting.reset();
    std::deque<FeedEvent> dropped = std::exchange(queued, {});
    HeldBlock<CompletionBlock> held = std::exchange(ack, HeldBlock<CompletionBlock>(nullptr));
    dropped.push_front(FeedEvent{Outcome<std::any>::success(std::any()), std::move(held)});
    for (const FeedEvent& event : dropped) {
      CompletionBlock handler = event.ack.get();
      if (handler != nullptr)
        callHost(^{
          handler(nil, failure);
        });
    }
  }
};

// How a host's collection ended, as the collecting task takes it: (unit, nil) ends the stream,
// an error fails it, both together are a misuse.
Outcome<std::any> collectionEnd(bool both, NSError* _Nullable error) {
  if (both) {
    return failed(misuse(@"The completion handler of collectCollector:completionHandler: was "
                         @"called with both a result and an error"));
  }
  if (error != nil) return failed(fromNSError(error));
  return Outcome<std::any>::success(std::any());
}

StreamFeed hostFeed(ObjcRef stream, const ValueCheck& check) {
  auto state = std::make_shared<FeedState>(check);
  Qor_sdkFeedCollector* collector = createInstance([Qor_sdkFeedCollector class]);
  [collector qor_setFeed:new std::shared_ptr<FeedState>(state)];
  ObjcRef held(collector);
  [collector release];
  return StreamFeed{
      .start =
          [state, stream, held](const std::shared_ptr<PendingReply>& reply) {
            state->await(reply);
            // The first end counts on whichever thread it came (see replyHandler).
            auto claimed = std::make_shared<std::atomic<bool>>(false);
            HeldBlock<CompletionBlock> done(^(id result, NSError* error) {
              const bool both = result != nil && error != nil;
              if (!claimed->exchange(true)) {
                runOnMain([state, both, error = ObjcRef(error)] {
                  if (state->ended) return;
                  state->ended = true;
                  state->deliver(
                      {collectionEnd(both, error.get()), HeldBlock<CompletionBlock>(nullptr)});
                });
              }
              if (both) {
                [NSException raise:NSGenericException
                            format:@"The completion handler of collectCollector:completionHandler: "
                                   @"was called with both a result (%@) and an error (%@)",
                                   classNameOf(result), classNameOf(error)];
              }
            });
            id<Qor_sdkFlow> source = stream.get();
            id<Qor_sdkFlowCollector> sink = held.get();
            CompletionBlock doneBlock = done.get();
            const BOOL sent = callHost(^{
              [source collectCollector:sink completionHandler:doneBlock];
            });
            if (!sent && !state->ended) {
              state->ended = true;
              state->deliver({failed(misuse(@"The host's stream raised an exception in "
                                            @"collectCollector:completionHandler:")),
                              HeldBlock<CompletionBlock>(nullptr)});
            }
          },
      .next =
          [state](const std::shared_ptr<PendingReply>& reply) {
            state->await(reply);
            state->release();
          },
      .stop =
          [state](std::exception_ptr failure) { state->stop(toNSError(toObjcFailure(failure))); },
  };
}

}  // namespace

const ValueCheck& userValues() {
  static const ValueCheck check{@"a Qor_sdkUser", [](id _Nullable value) -> id {
                                  return [value isKindOfClass:[Qor_sdkUser class]] ? value : nil;
                                }};
  return check;
}

const ValueCheck& subscriberListValues() {
  static const ValueCheck check{@"an NSArray of Qor_sdkSubscriber", [](id _Nullable value) -> id {
                                  if (![value isKindOfClass:[NSArray class]]) return nil;
                                  for (id element in static_cast<NSArray*>(value)) {
                                    if (![element isKindOfClass:[Qor_sdkSubscriber class]])
                                      return nil;
                                  }
                                  return [[value copy] autorelease];
                                }};
  return check;
}

ObjectFlow objectFlowOf(runtime::Flow<User> flow) {
  return objectFlow<User>(std::move(flow),
                          [](const User& user) { return objectValue(toObjc(user)); });
}

ObjectFlow objectFlowOf(runtime::Flow<std::vector<Subscriber>> flow) {
  return objectFlow<std::vector<Subscriber>>(
      std::move(flow),
      [](const std::vector<Subscriber>& subscribers) { return objectValue(toObjc(subscribers)); });
}

ObjectFlow objectFlowOf(id _Nullable stream, const ValueCheck& check, SEL source) {
  if ([stream isKindOfClass:[Qor_sdkHvFlow class]]) return [stream qor_stream]->origin;
  if ([stream isKindOfClass:[Qor_sdkFlowWrapper class]]) return [stream qor_stream]->origin;
  if (!conformsTo(stream, "Qor_sdkFlow")) {
    return failingFlow(toCppFailure(misuse([NSString
        stringWithFormat:@"The host object answered %s with %@, which is not a Qor_sdkFlow",
                         sel_getName(source), classNameOf(stream)])));
  }
  return fedFlow([stream = ObjcRef(stream), check] { return hostFeed(stream, check); });
}

void collectInto(TaskScope& scope, ObjcRef keep, const ObjectFlow& origin, id _Nullable collector,
                 CompletionBlock _Nullable completion) {
  if (collector == nil) {
    startCompletion(scope, std::move(keep), completion,
                    failingOperation(misuse(@"collectCollector:completionHandler: needs a "
                                            @"collector, got nil")));
    return;
  }
  auto send = [collector = ObjcRef(collector)](std::any value,
                                               const std::shared_ptr<PendingReply>& reply) {
    HeldBlock<CompletionBlock> done =
        replyHandler(reply, @selector(emitValue:completionHandler:), ReplyKind::kUnit);
    id<Qor_sdkFlowCollector> sink = collector.get();
    id element = objectIn(value);
    CompletionBlock doneBlock = done.get();
    sendToHost(
        ^{
          [sink emitValue:element completionHandler:doneBlock];
        },
        reply, @selector(emitValue:completionHandler:));
  };
  startCompletion(scope, std::move(keep), completion,
                  DeferredOperation<void>([origin, send] { return collectEach(origin, send); }));
}

Qor_sdkFlowWrapper* makeStreamObject(ObjectFlow origin) {
  Qor_sdkFlowWrapper* wrapper = createInstance([Qor_sdkFlowWrapper class]);
  [wrapper qor_setCore:new StreamCore(std::move(origin))];
  return [wrapper autorelease];
}

}  // namespace qor::objc

@implementation Qor_sdkFlowWrapper

+ (NSString*)qor_qualifiedName {
  return @"com.halvane.qorsdk.core.Flow";
}

+ (BOOL)qor_isFactoryOnly {
  return YES;
}

- (void)dealloc {
  delete static_cast<qor::objc::StreamCore*>(_qorCore);
  [super dealloc];
}

- (void)qor_setCore:(void*)core {
  _qorCore = core;
}

- (qor::objc::StreamCore*)qor_stream {
  return static_cast<qor::objc::StreamCore*>(_qorCore);
}

- (void)collectCollector:(id<Qor_sdkFlowCollector>)collector
       completionHandler:(void (^)(Qor_sdkUnit*, NSError*))completionHandler {
  qor::objc::requireMainThread(_cmd);
  qor::objc::StreamCore* core = [self qor_stream];
  qor::objc::collectInto(core->collections(), qor::objc::ObjcRef(self), core->origin, collector,
                         completionHandler);
}

@end

@implementation Qor_sdkFeedCollector

+ (BOOL)qor_isFactoryOnly {
  return YES;
}

- (void)dealloc {
  delete static_cast<std::shared_ptr<qor::objc::FeedState>*>(_qorFeed);
  [super dealloc];
}

- (void)qor_setFeed:(void*)feed {
  _qorFeed = feed;
}

- (void)emitValue:(id)value completionHandler:(void (^)(Qor_sdkUnit*, NSError*))completionHandler {
  auto state = *static_cast<std::shared_ptr<qor::objc::FeedState>*>(_qorFeed);
  qor::objc::HeldBlock<qor::objc::CompletionBlock> handler(completionHandler);
  qor::objc::runOnMain([state, handler, value = qor::objc::ObjcRef(value)] {
    qor::objc::CompletionBlock answer = handler.get();
    if (state->ended) {
      if (answer != nullptr) {
        answer(nil, qor::objc::toNSError(qor::objc::misuse(
                        @"The collection has ended: emitValue:completionHandler: came too late")));
      }
      return;
    }
    id accepted = state->check.accept(value.get());
    if (accepted == nil) {
      Qor_sdkThrowable* failure = qor::objc::misuse(
          [NSString stringWithFormat:@"The host's stream emitted %@ where %@ was expected",
                                     qor::objc::classNameOf(value.get()), state->check.expected]);
      state->ended = true;
      state->deliver(
          {qor::objc::failed(failure), qor::objc::HeldBlock<qor::objc::CompletionBlock>(nullptr)});
      if (answer != nullptr) answer(nil, qor::objc::toNSError(failure));
      return;
    }
    state->deliver(
        {qor::objc::Outcome<std::any>::success(qor::objc::objectValue(accepted)), handler});
  });
}

@end
