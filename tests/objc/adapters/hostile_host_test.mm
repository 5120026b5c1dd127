#import <Foundation/Foundation.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#import "bridge/call_failures.h"
#import "bridge/failures.h"
#import "bridge/values.h"
#import "core/qor_sdk_main_queue.h"
#import "objc/adapters/callable_test.h"
#import "objc/adapters/sdk_interactors.h"
#import "objc/adapters/test_host.h"
#import "objc/support/cpp_failures.h"
#import "objc/support/objc_test.h"
#import "protocols/qor_sdk_qor_migration_wrapper.h"

// Hosts that misuse the surface: they release what called them, run the main queue from inside
// a callback, raise from their blocks and hand back garbage.

namespace qor::objc::testing {
namespace {

class HostileHostTest : public CallableTest {
 protected:
  SdkInteractors sdk;
};

TEST_F(HostileHostTest, ACallbackThatReleasesItsInteractorAndRunsTheQueueAgain) {
  sdk.behaviour->waits = 1;
  __block Qor_sdkQorUserAccessInteractor* access =
      [makeInteractor(std::make_shared<FakeQorUserAccess>(sdk.behaviour)) retain];
  int answers = 0, nested = 0;
  int *answersAt = &answers, *nestedAt = &nested;
  [access isFeatureEnabledFeature:[Qor_sdkFeatureParams badge]
                         callback:keep(^(Qor_sdkHvResult*) {
                           ++*answersAt;
                           [access release];
                           access = nil;
                           // A careless host: runs the queue from inside a step of it.
                           Qor_sdkRunMainQueueFor(0);
                           Qor_sdkRunMainQueueUntil(
                               ^BOOL {
                                 return *nestedAt > 0;
                               },
                               0.05);
                         })];
  [sdk.guest isAuthorizedCallback:keep(^(Qor_sdkHvResult*) {
               ++*nestedAt;
             })];
  ASSERT_TRUE(runUntil([&] { return answers == 1 && nested == 1; }));
  for (int i = 0; i < 3; ++i) queue.poll();
  EXPECT_EQ(answers, 1);
  EXPECT_EQ(nested, 1);
}

TEST_F(HostileHostTest, ABlockThatRaisesIsStoppedAndLogged) {
  int answers = 0;
  int* answersAt = &answers;
  [sdk.guest isAuthorizedCallback:keep(^(Qor_sdkHvResult*) {
               ++*answersAt;
               [NSException raise:NSGenericException format:@"host callback fails"];
             })];
  [sdk.guest isAuthorizedCallback:keep(^(Qor_sdkHvResult*) {
               ++*answersAt;
             })];
  ASSERT_TRUE(runUntil([&] { return answers == 2; }));
  for (int i = 0; i < 3; ++i) queue.poll();
  EXPECT_EQ(answers, 2);
  EXPECT_EQ(errors().size(), 1u);
}

TEST_F(HostileHostTest, AWatchBlockThatReleasesItsWatchAndStreamAndRaises) {
  sdk.userApi->users.push(sampleUser(1));
  __block Qor_sdkHvFlow* flow = [[sdk.user subscribeUser] retain];
  __block id<Qor_sdkCloseable> watch = nil;
  int seen = 0;
  int* seenAt = &seen;
  watch = [(id)[flow watchBlock:keep(^(Qor_sdkUser*) {
                       ++*seenAt;
                       [watch close];
                       [(id)watch release];
                       watch = nil;
                       [flow release];
                       flow = nil;
                       Qor_sdkRunMainQueueFor(0);
                     })] retain];
  ASSERT_TRUE(runUntil([&] { return seen == 1; }));
  sdk.userApi->users.push(sampleUser(2));
  for (int i = 0; i < 3; ++i) queue.poll();
  EXPECT_EQ(seen, 1);

  int raisedSeen = 0;
  int* raisedAt = &raisedSeen;
  [[sdk.user subscribeUser] watchBlock:keep(^(Qor_sdkUser*) {
                              ++*raisedAt;
                              [NSException raise:NSGenericException format:@"watcher fails"];
                            })];
  ASSERT_TRUE(runUntil([&] { return raisedSeen == 1; }));
  sdk.userApi->users.push(sampleUser(3));
  for (int i = 0; i < 3; ++i) queue.poll();
  EXPECT_EQ(raisedSeen, 1) << "a watcher that raised is ended";
}

// A record without a token type entry (its initializer takes nil) fails the call like a nil
// argument, through the interactor and through the SDK's own object answering the protocol.
TEST_F(HostileHostTest, MigrationParamsWithoutATokenTypeFailTheCall) {
  id none = nil;
  Qor_sdkConfigurationMigrationParams* params =
      [[[Qor_sdkConfigurationMigrationParams alloc] initWithMigrationType:none
                                                                    token:none
                                                                tokenType:none
                                                             refreshToken:none
                                                       defaultSubscribeId:0] autorelease];
  NSException* exception = raised(^{
    [sdk.migration migrationParams:params callback:record()];
    [toObjc(std::shared_ptr<QorMigration>(std::make_shared<FakeQorMigration>(sdk.behaviour)))
          migrationParams:params
        completionHandler:recordCompletion()];
  });
  EXPECT_EQ(exception, nil) << str([exception reason]);
  ASSERT_TRUE(awaitResults(1));
  ASSERT_TRUE(runUntil([&] { return completions.size() == 1; }));
  EXPECT_EQ(str([[result(0) exceptionOrNull] message]),
            "migrationParams:callback: needs a Qor_sdkMigrationTokenTypeParams for "
            "params.migrationType, got nil");
  EXPECT_TRUE([[[completions[0].second.get() userInfo] objectForKey:Qor_sdkFailureKey]
      isKindOfClass:[Qor_sdkMisuseFailure class]]);
  EXPECT_TRUE(sdk.behaviour->calls.empty());
}

class HostileApiObjectTest : public CallableTest {
 protected:
  HostileApiObjectTest() {
    host = [[[QorTestHost alloc] init] autorelease];
    hostState = host->state;
    token = [[[Qor_sdkQorTokenInteractor alloc] initWithHvToken:host] autorelease];
    user = [[[Qor_sdkQorAuthorizedUserInteractor alloc] initWithHvUser:host] autorelease];
  }
  QorTestHost* host;
  QorTestHostState* hostState;
  Qor_sdkQorTokenInteractor* token;
  Qor_sdkQorAuthorizedUserInteractor* user;
};

TEST_F(HostileApiObjectTest, BothAResultAndAnErrorNeverQuoteTheirText) {
  [token getTokenCallback:record()];
  ASSERT_TRUE(runUntil([&] { return hostState->kept.size() == 1; }));
  QorTestCompletion handler = hostState->kept[0].get();
  NSError* error = [NSError errorWithDomain:@"HostDomain"
                                       code:1
                                   userInfo:@{NSLocalizedDescriptionKey : @"secret-refresh-2"}];
  NSException* exception = raised(^{
    handler(@"secret-token-1", error);
  });
  ASSERT_NE(exception, nil);
  std::string reason = str([exception reason]);
  EXPECT_EQ(reason.find("secret-token-1"), std::string::npos) << reason;
  EXPECT_EQ(reason.find("secret-refresh-2"), std::string::npos) << reason;
  ASSERT_TRUE(awaitResults(1));
  std::string message = str([[result(0) exceptionOrNull] message]);
  EXPECT_EQ(message.find("secret-token-1"), std::string::npos) << message;
}

TEST_F(HostileApiObjectTest, AHandlerCalledTwiceFromAnyThreadOrAfterItsInteractorAnswersOnce) {
  __block Qor_sdkQorAuthorizedUserInteractor* held =
      [[Qor_sdkQorAuthorizedUserInteractor alloc] initWithHvUser:host];
  [held getUserIdCallback:record()];
  [held release];
  ASSERT_TRUE(runUntil([&] { return hostState->kept.size() == 1; }));
  QorTestCompletion handler = hostState->kept[0].get();
  std::thread([&] {
    NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
    handler([Qor_sdkInt numberWithInt:1], nil);
    handler([NSNumber numberWithDouble:NAN], nil);
    [pool release];
  }).join();
  handler([NSNumber numberWithDouble:1e300], nil);
  ASSERT_TRUE(awaitResults(1));
  for (int i = 0; i < 3; ++i) queue.poll();
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ([[result(0) getOrNull] intValue], 1);
  hostState->kept.clear();
}

TEST_F(HostileApiObjectTest, GarbageNumbersAreReadWithoutCrashing) {
  hostState->mode = QorTestHostAnswersInside;
  for (NSNumber* number :
       {[NSNumber numberWithDouble:NAN], [NSNumber numberWithDouble:1e300],
        [NSNumber numberWithDouble:-INFINITY], [NSNumber numberWithUnsignedLongLong:ULLONG_MAX]}) {
    hostState->result = ObjcRef(number);
    [user getUserIdCallback:record()];
    [user isQuestionOptionalCallback:record()];
  }
  ASSERT_TRUE(awaitResults(8));
  for (std::size_t i = 0; i < 8; ++i) EXPECT_TRUE([result(i) isSuccess]) << i;
}

class HostileStreamTest : public HostileApiObjectTest {
 protected:
  HostileStreamTest() {
    flow = [[[QorTestHostFlow alloc] init] autorelease];
    hostState->stream = ObjcRef(flow);
  }
  QorTestHostFlow* flow;
};

TEST_F(HostileStreamTest, AHostStreamThatMisbehavesEndsOnlyItsWatch) {
  int seen = 0;
  int* seenAt = &seen;
  id<Qor_sdkCloseable> watch = [[user subscribeUser] watchBlock:keep(^(Qor_sdkUser*) {
                                                       ++*seenAt;
                                                     })];
  ASSERT_TRUE(runUntil([&] { return flow->state->collections == 1; }));
  id<Qor_sdkFlowCollector> sink = flow->state->collector.get();
  // A nil completion handler, values from another thread, and the end signalled twice.
  void (^noHandler)(Qor_sdkUnit*, NSError*) = nullptr;
  [sink emitValue:toObjc(sampleUser(1)) completionHandler:noHandler];
  std::thread([&] {
    NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
    [flow emit:toObjc(sampleUser(2))];
    [pool release];
  }).join();
  ASSERT_TRUE(runUntil([&] { return seen == 2; }));
  QorTestCompletion done = flow->state->done.get();
  done([Qor_sdkUnit unit], nil);
  done(nil, [NSError errorWithDomain:@"HostDomain" code:1 userInfo:nil]);
  for (int i = 0; i < 3; ++i) queue.poll();
  [flow emit:toObjc(sampleUser(3))];
  for (int i = 0; i < 3; ++i) queue.poll();
  [watch close];
  EXPECT_EQ(seen, 2);
}

}  // namespace
}  // namespace qor::objc::testing

namespace qor::objc::testing {
namespace {

// The host stops running the queue with calls, watches and host replies pending; the queue goes
// with the test, and nothing it held may leak.
TEST_F(HostileStreamTest, AQueueLeftWithWorkPendingLeaksNothing) {
  SdkInteractors sdkApis;
  sdkApis.behaviour->waits = 5;
  [sdkApis.guest isAuthorizedCallback:record()];
  [sdkApis.user refreshUserProfileCallback:record()];
  [[sdkApis.user subscribeUser] watchBlock:keep(^(id){
                                           })];
  [user getUserIdCallback:record()];
  [[user subscribeUser] watchBlock:keep(^(id){
                                   })];
  [token getTokenCallback:record()];
  queue.poll();
  EXPECT_EQ(hostState->kept.size(), 2u) << "the host's calls are pending";
  EXPECT_EQ(flow->state->collections, 1);
}

}  // namespace
}  // namespace qor::objc::testing

// A host collector that answers twice, raises, or releases the stream it collects.
@interface QorTestRudeCollector : NSObject <Qor_sdkFlowCollector> {
 @public
  // 0 answers twice (once from another thread), 1 raises, 2 releases `_stream`, 3 answers and
  // runs the main queue itself
  int _mode;
  int _values;
  id _stream;
}
@end

@implementation QorTestRudeCollector
- (void)emitValue:(id)value completionHandler:(void (^)(Qor_sdkUnit*, NSError*))completionHandler {
  (void)value;
  ++_values;
  switch (_mode) {
    case 0:
      std::thread([completionHandler] {
        NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
        completionHandler([Qor_sdkUnit unit], nil);
        [pool release];
      }).join();
      completionHandler([Qor_sdkUnit unit], nil);
      break;
    case 1:
      [NSException raise:NSGenericException format:@"collector fails"];
      break;
    case 2:
      [_stream release];
      _stream = nil;
      completionHandler([Qor_sdkUnit unit], nil);
      break;
    default:
      completionHandler([Qor_sdkUnit unit], nil);
      Qor_sdkRunMainQueueFor(0);
  }
}
@end

namespace qor::objc::testing {
namespace {

TEST_F(HostileHostTest, RudeCollectorsOfTheSdksStreamEndOnlyTheirCollection) {
  for (int mode : {0, 1, 2, 3}) {
    SCOPED_TRACE(mode);
    completions.clear();
    SdkInteractors apis;
    apis.userApi->users.push(sampleUser(mode));
    QorTestRudeCollector* collector = [[[QorTestRudeCollector alloc] init] autorelease];
    collector->_mode = mode;
    id<Qor_sdkFlow> stream = [[apis.user subscribeUser] retain];
    collector->_stream = stream;
    [stream collectCollector:collector completionHandler:recordCompletion()];
    if (mode != 2) [(id)stream release];
    ASSERT_TRUE(runUntil([&] { return collector->_values >= 1; }));
    for (int i = 0; i < 3; ++i) queue.poll();
    EXPECT_EQ(collector->_values, 1);
    if (mode == 1) {
      ASSERT_EQ(completions.size(), 1u);
      EXPECT_NE(completions[0].second.get(), nil);
    } else {
      EXPECT_TRUE(completions.empty()) << "the stream never ends";
      apis.userApi->users.fail(responseFailure(500, 0, "end of test"));
      ASSERT_TRUE(runUntil([&] { return completions.size() == 1; }));
    }
  }
}

}  // namespace
}  // namespace qor::objc::testing

namespace qor::objc::testing {
namespace {

TEST_F(HostileApiObjectTest, AnErrorOfAnotherClassFailsTheCall) {
  [user getUserIdCallback:record()];
  [user logoutCallback:record()];
  ASSERT_TRUE(runUntil([&] { return hostState->kept.size() == 2; }));
  QorTestCompletion onMain = hostState->kept[0].get();
  QorTestCompletion offMain = hostState->kept[1].get();
  NSError* notAnError = (NSError*)@"secret-token-4";
  NSException* exception = raised(^{
    onMain(nil, notAnError);
  });
  EXPECT_EQ(exception, nil) << str([exception reason]);
  std::thread([&] {
    NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
    offMain(nil, notAnError);
    [pool release];
  }).join();
  ASSERT_TRUE(awaitResults(2));
  for (std::size_t i = 0; i < 2; ++i) {
    Qor_sdkThrowable* failure = [result(i) exceptionOrNull];
    EXPECT_TRUE([failure isKindOfClass:[Qor_sdkMisuseFailure class]]) << i;
    EXPECT_EQ(str([failure message]).find("secret-token-4"), std::string::npos);
  }
}

}  // namespace
}  // namespace qor::objc::testing

namespace qor::objc::testing {
namespace {

// Like the SDK's objects answering the protocols, interactors and streams refuse other threads
// at once instead of racing the main thread.
TEST_F(HostileHostTest, CallsFromAnotherThreadRaiseAndAnswerNothing) {
  Qor_sdkHvFlow* users = [sdk.user subscribeUser];
  void (^onValue)(id) = keep(^(id){
  });
  id<Qor_sdkCloseable> watch = [users watchBlock:onValue];
  ASSERT_TRUE(runUntil([&] { return sdk.userApi->users.collections() == 1; }));
  const std::vector<std::string> before = sdk.behaviour->calls;
  std::vector<std::string> names;
  std::thread([&] {
    NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
    names.push_back(str([raised(^{
      [sdk.guest isAuthorizedCallback:record()];
    }) name]));
    names.push_back(str([raised(^{
      [sdk.access isFeatureEnabledFeature:(Qor_sdkFeatureParams*)@"wrong" callback:record()];
    }) name]));
    names.push_back(str([raised(^{
      [sdk.auth authWithUserIdUserId:@"a user id longer than any inline string"
                            password:@"a password longer than any inline string"
                            callback:record()];
    }) name]));
    names.push_back(str([raised(^{
      [users watchBlock:onValue];
    }) name]));
    names.push_back(str([raised(^{
      [watch close];
    }) name]));
    [pool release];
  }).join();
  EXPECT_EQ(names, std::vector<std::string>(5, "NSGenericException"));
  for (int i = 0; i < 3; ++i) queue.poll();
  EXPECT_TRUE(results.empty());
  EXPECT_EQ(sdk.behaviour->calls, before);
  EXPECT_EQ(sdk.userApi->users.collections(), 1) << "one watch, still open";
  [watch close];
  ASSERT_TRUE(runUntil([&] { return sdk.userApi->users.collections() == 0; }));
}

}  // namespace
}  // namespace qor::objc::testing

namespace qor::objc::testing {
namespace {

// -init is unavailable at compile time only; an object it made would have no C++ core.
TEST_F(HostileHostTest, PlainInitRaisesInsteadOfMakingAnEmptyObject) {
  for (const char* name :
       {"Qor_sdkQorAuthInteractor", "Qor_sdkQorAuthorizedUserInteractor",
        "Qor_sdkQorMigrationInteractor", "Qor_sdkQorTokenInteractor", "Qor_sdkQorToolsInteractor",
        "Qor_sdkQorUnauthorizedUserInteractor", "Qor_sdkQorUserAccessInteractor",
        "Qor_sdkMigrationComponent", "Qor_sdkIosQorSdk"}) {
    Class cls = NSClassFromString([NSString stringWithUTF8String:name]);
    ASSERT_NE(cls, Nil) << name;
    __block id made = nil;
    NSException* refused = raised(^{
      made = [[cls alloc] init];
    });
    EXPECT_EQ(made, nil) << name;
    ASSERT_NE(refused, nil) << name;
    EXPECT_EQ(str([refused name]), "NSGenericException");
    EXPECT_EQ(str([refused reason]).find(std::string(name) + " is made with init"), 0u)
        << str([refused reason]);
  }
}

}  // namespace
}  // namespace qor::objc::testing

namespace qor::objc::testing {
namespace {

TEST_F(HostileStreamTest, TheFirstEndOfAHostsStreamCountsWhicheverThreadSentIt) {
  [[user subscribeUser] watchBlock:keep(^(id){
                                   })];
  ASSERT_TRUE(runUntil([&] { return flow->state->collections == 1; }));
  QorTestCompletion done = flow->state->done.get();
  std::thread([&] {
    NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
    done(nil, [NSError errorWithDomain:@"HostDomain" code:3 userInfo:nil]);
    [pool release];
  }).join();
  done([Qor_sdkUnit unit], nil);
  ASSERT_TRUE(runUntil([&] { return !errors().empty(); })) << "the stream's failure was lost";
  EXPECT_EQ(errors()[0].find("A watched stream failed, its watch ended: "), 0u) << errors()[0];
}

}  // namespace
}  // namespace qor::objc::testing

// A host API object that answers inside its method and then runs the main queue there, as a
// host waiting for something of its own would.
@interface QorTestRunningHost : NSObject <Qor_sdkQorUnauthorizedUser> {
 @public
  int _runs;
}
@end

@implementation QorTestRunningHost
- (void)isAuthorizedWithCompletionHandler:(void (^)(Qor_sdkBoolean*, NSError*))handler {
  handler([Qor_sdkBoolean numberWithBool:YES], nil);
  ++_runs;
  Qor_sdkRunMainQueueFor(0);
}
@end

namespace qor::objc::testing {
namespace {

TEST_F(HostileHostTest, AHostMethodThatRunsTheQueueItselfGetsItsAnswerDeliveredOnce) {
  QorTestRunningHost* host = [[[QorTestRunningHost alloc] init] autorelease];
  Qor_sdkQorUnauthorizedUserInteractor* guest =
      [[[Qor_sdkQorUnauthorizedUserInteractor alloc] initWithHvUser:host] autorelease];
  [guest isAuthorizedCallback:record()];
  [guest isAuthorizedCallback:record()];
  ASSERT_TRUE(awaitResults(2));
  for (int i = 0; i < 3; ++i) queue.poll();
  ASSERT_EQ(results.size(), 2u);
  EXPECT_TRUE([[result(0) getOrNull] boolValue]);
  EXPECT_TRUE([[result(1) getOrNull] boolValue]);
  EXPECT_EQ(host->_runs, 2);
}

}  // namespace
}  // namespace qor::objc::testing

// A host stream that emits two values and ends inside collectCollector:, running the main
// queue between them.
@interface QorTestEagerFlow : NSObject <Qor_sdkFlow> {
 @public
  std::vector<std::string>* answers;
}
@end

@implementation QorTestEagerFlow
- (void)collectCollector:(id<Qor_sdkFlowCollector>)sink
       completionHandler:(void (^)(Qor_sdkUnit*, NSError*))completionHandler {
  std::vector<std::string>* into = answers;
  for (int32_t i = 1; i <= 2; ++i) {
    [sink emitValue:qor::objc::toObjc(qor::objc::testing::sampleUser(i))
        completionHandler:^(Qor_sdkUnit*, NSError* failure) {
          into->push_back(failure == nil ? "ok" : "error");
        }];
    Qor_sdkRunMainQueueFor(0);
  }
  completionHandler([Qor_sdkUnit unit], nil);
  Qor_sdkRunMainQueueFor(0);
}
@end

namespace qor::objc::testing {
namespace {

TEST_F(HostileStreamTest, AnEagerHostStreamThatRunsTheQueueDeliversEachValueOnce) {
  std::vector<std::string> answers;
  QorTestEagerFlow* eager = [[[QorTestEagerFlow alloc] init] autorelease];
  eager->answers = &answers;
  hostState->stream = ObjcRef(eager);
  std::vector<int> ids;
  std::vector<int>* idsAt = &ids;
  [[user subscribeUser] watchBlock:keep(^(Qor_sdkUser* value) {
                          idsAt->push_back([value id]);
                        })];
  ASSERT_TRUE(runUntil([&] { return answers.size() == 2; }));
  for (int i = 0; i < 3; ++i) queue.poll();
  EXPECT_EQ(ids, (std::vector<int>{1, 2}));
  EXPECT_EQ(answers, (std::vector<std::string>{"ok", "ok"}));
  EXPECT_TRUE(errors().empty());
}

}  // namespace
}  // namespace qor::objc::testing
