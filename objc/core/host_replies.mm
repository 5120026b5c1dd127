#import "core/host_replies.h"

#include <atomic>
#include <functional>
#include <memory>
#include <utility>

#import "api/qor_sdk_qor_sdk_token.h"
#import "api/qor_sdk_sso_auth_state.h"
#import "bridge/call_failures.h"
#import "bridge/failures.h"
#import "bridge/values.h"
#include "objc/core/main_loop_dispatcher.h"
#include "objc/core/step_guard.h"

namespace qor::objc {
namespace {

void invokeBlock(void* block) { ((void (^)(void))block)(); }

// A host's answer as the call declares it, or nil for a missing one or one of another class.
id _Nullable accepted(ReplyKind kind, id _Nullable result) {
  switch (kind) {
    case ReplyKind::kUnit:
      return unit();
    case ReplyKind::kBoolean:
      return [result isKindOfClass:[NSNumber class]] ? box(unboxBool(result)) : nil;
    case ReplyKind::kInt:
      return [result isKindOfClass:[NSNumber class]] ? box(unboxInt(result)) : nil;
    case ReplyKind::kSsoAuthState:
      return
          [result isKindOfClass:[Qor_sdkSsoAuthStateSsoUrl class]] ||
                  [result isKindOfClass:[Qor_sdkSsoAuthStateSsoClientRegistrationSuccessful class]]
              ? result
              : nil;
    case ReplyKind::kToken:
      return [result isKindOfClass:[Qor_sdkQorSdkToken class]] ? result : nil;
  }
  return nil;
}

NSString* expected(ReplyKind kind) {
  switch (kind) {
    case ReplyKind::kUnit:
      return @"anything";
    case ReplyKind::kBoolean:
      return @"a Qor_sdkBoolean (any NSNumber)";
    case ReplyKind::kInt:
      return @"a Qor_sdkInt (any NSNumber)";
    case ReplyKind::kSsoAuthState:
      return @"a Qor_sdkSsoAuthStateSsoUrl or the "
             @"Qor_sdkSsoAuthStateSsoClientRegistrationSuccessful";
    case ReplyKind::kToken:
      return @"a Qor_sdkQorSdkToken";
  }
  return @"?";
}

void answer(const std::shared_ptr<PendingReply>& reply, SEL selector, ReplyKind kind,
            id _Nullable result, NSError* _Nullable error) {
  if (reply->isCompleted()) return;
  if (error != nil) {
    reply->complete(failed(fromNSError(error)));
    return;
  }
  id value = accepted(kind, result);
  if (value == nil) {
    reply->complete(failed(misuse([NSString stringWithFormat:@"The result of %s must be %@, got %@",
                                                             sel_getName(selector), expected(kind),
                                                             classNameOf(result)])));
    return;
  }
  reply->complete(Outcome<std::any>::success(objectValue(value)));
}

}  // namespace

void runOnMain(std::function<void()> fn) {
  if ([NSThread isMainThread]) {
    fn();
  } else {
    MainLoopDispatcher::instance().post(std::move(fn));
  }
}

BOOL callHost(void (^send)(void)) {
  return detail::callGuarded("a host object", &invokeBlock, (void*)send) ? YES : NO;
}

HeldBlock<CompletionBlock> replyHandler(std::shared_ptr<PendingReply> reply, SEL selector,
                                        ReplyKind kind) {
  // Claimed by the first call, on whichever thread: a later call made on the main thread would
  // otherwise answer before an earlier one that is still on its way to the main queue.
  auto claimed = std::make_shared<std::atomic<bool>>(false);
  return HeldBlock<CompletionBlock>(^(id result, NSError* error) {
    const bool first = !claimed->exchange(true);
    if (result != nil && error != nil) {
      if (first)
        runOnMain([reply, selector] {
          reply->complete(failed(misuse([NSString
              stringWithFormat:@"The completion handler of %s was called with both a result and an "
                               @"error",
                               sel_getName(selector)])));
        });
      [NSException raise:NSGenericException
                  format:@"The completion handler of %s was called with both a result (%@) and "
                         @"an error (%@)",
                         sel_getName(selector), classNameOf(result), classNameOf(error)];
    }
    if (!first) return;
    runOnMain([reply, selector, kind, result = ObjcRef(result), error = ObjcRef(error)] {
      answer(reply, selector, kind, result.get(), error.get());
    });
  });
}

void sendToHost(void (^send)(void), const std::shared_ptr<PendingReply>& reply, SEL selector) {
  if (callHost(send)) return;
  reply->complete(failed(misuse([NSString
      stringWithFormat:@"The host object raised an exception in %s", sel_getName(selector)])));
}

id _Nullable askHost(id _Nullable (^ask)(void)) {
  __block id given = nil;
  void (^call)(void) = ^{
    given = ask();
  };
  return callHost(call) ? given : nil;
}

ObjectOperation hostOperation(SEL selector, ReplyKind kind, HostSend send) {
  return [send = HeldBlock<HostSend>(send), selector, kind] {
    return awaitReply([send, selector, kind](const std::shared_ptr<PendingReply>& reply) {
      HeldBlock<CompletionBlock> done = replyHandler(reply, selector, kind);
      HostSend sendBlock = send.get();
      CompletionBlock doneBlock = done.get();
      sendToHost(
          ^{
            sendBlock(doneBlock);
          },
          reply, selector);
    });
  };
}

}  // namespace qor::objc
