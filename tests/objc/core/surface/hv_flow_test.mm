#import <Foundation/Foundation.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#import "bridge/failures.h"
#import "objc/adapters/callable_test.h"
#import "objc/adapters/sdk_interactors.h"
#import "objc/support/cpp_failures.h"
#import "objc/support/objc_test.h"

// A host collector: records every value and keeps the completion handler of the last one for
// the test to call.
@interface QorTestCollector : NSObject <Qor_sdkFlowCollector> {
 @public
  std::vector<qor::objc::ObjcRef>* values;
  qor::objc::HeldBlock<void (^)(Qor_sdkUnit*, NSError*)>* pending;
}
@end

@implementation QorTestCollector
- (void)emitValue:(id)value completionHandler:(void (^)(Qor_sdkUnit*, NSError*))completionHandler {
  values->push_back(qor::objc::ObjcRef(value));
  *pending = qor::objc::HeldBlock<void (^)(Qor_sdkUnit*, NSError*)>(completionHandler);
}
@end

namespace qor::objc::testing {
namespace {

class HvFlowTest : public CallableTest {
 protected:
  HvFlowTest() {
    collector = [[[QorTestCollector alloc] init] autorelease];
    collector->values = &collected;
    collector->pending = &pending;
  }

  // A block recording the ids of the users it gets.
  void (^recordIds(std::vector<int>* into))(Qor_sdkUser*) {
    return keep(^(Qor_sdkUser* user) {
      into->push_back([user id]);
    });
  }

  // Lets the queue run what is ready, a few times over.
  void settle() {
    for (int i = 0; i < 3; ++i) queue.poll();
  }

  // Answers the collector's last value.
  void answer(Qor_sdkUnit* result, NSError* error) {
    auto held = std::exchange(pending, HeldBlock<void (^)(Qor_sdkUnit*, NSError*)>(nullptr));
    held.get()(result, error);
  }

  SdkInteractors sdk;
  QorTestCollector* collector;
  std::vector<ObjcRef> collected;
  HeldBlock<void (^)(Qor_sdkUnit*, NSError*)> pending{nullptr};
};

TEST_F(HvFlowTest, AWatchDeliversEveryValueInLaterTurnsAndNothingOnceClosed) {
  sdk.userApi->users.push(sampleUser(1));
  Qor_sdkHvFlow* flow = [sdk.user subscribeUser];
  settle();
  EXPECT_EQ(sdk.userApi->users.collections(), 0) << "the stream was read before a watch";
  std::vector<int> ids;
  id<Qor_sdkCloseable> watch = [flow watchBlock:recordIds(&ids)];
  EXPECT_TRUE(ids.empty()) << "a value came inside watchBlock:";
  ASSERT_TRUE(runUntil([&] { return ids.size() == 1; }));
  sdk.userApi->users.push(sampleUser(2));
  ASSERT_TRUE(runUntil([&] { return ids.size() == 2; }));
  [watch close];
  sdk.userApi->users.push(sampleUser(3));
  settle();
  [watch close];
  EXPECT_EQ(ids, (std::vector<int>{1, 2}));
  EXPECT_EQ(sdk.userApi->users.collections(), 0) << "the collection outlived its watch";
}

TEST_F(HvFlowTest, ABlockThatClosesItsWatchGetsNothingMore) {
  sdk.userApi->users.push(sampleUser(1));
  sdk.userApi->users.push(sampleUser(2));
  std::vector<int> ids;
  std::vector<int>* idsAt = &ids;
  id<Qor_sdkCloseable> watch = nil;
  id<Qor_sdkCloseable>* watchAt = &watch;
  watch = [[sdk.user subscribeUser] watchBlock:keep(^(Qor_sdkUser* user) {
                                      idsAt->push_back([user id]);
                                      [*watchAt close];
                                    })];
  ASSERT_TRUE(runUntil([&] { return !ids.empty(); }));
  settle();
  EXPECT_EQ(ids, std::vector<int>{1});
}

TEST_F(HvFlowTest, TwoWatchesAreIndependentCollections) {
  Qor_sdkHvFlow* flow = [sdk.user subscribeUser];
  std::vector<int> first, second;
  id<Qor_sdkCloseable> one = [flow watchBlock:recordIds(&first)];
  [flow watchBlock:recordIds(&second)];
  ASSERT_TRUE(runUntil([&] { return sdk.userApi->users.collections() == 2; }));
  sdk.userApi->users.push(sampleUser(1));
  ASSERT_TRUE(runUntil([&] { return first.size() == 1 && second.size() == 1; }));
  [one close];
  sdk.userApi->users.push(sampleUser(2));
  ASSERT_TRUE(runUntil([&] { return second.size() == 2; }));
  settle();
  EXPECT_EQ(first, std::vector<int>{1});
  EXPECT_EQ(second, (std::vector<int>{1, 2}));
  sdk.userApi->users.fail(responseFailure(500, 0, "end of test"));
  ASSERT_TRUE(runUntil([&] { return sdk.userApi->users.collections() == 0; }));
}

TEST_F(HvFlowTest, AWatchOutlivesTheInteractorAndTheStreamObject) {
  auto userApi = std::make_shared<FakeQorAuthorizedUser>(sdk.behaviour);
  LiveValues<User> users = userApi->users;  // the test's hand on the stream's rows
  std::vector<int> ids;
  id watch = nil;
  @autoreleasepool {
    Qor_sdkQorAuthorizedUserInteractor* user = makeInteractor(userApi);
    watch = [(id)[[user subscribeUser] watchBlock:recordIds(&ids)] retain];
  }
  userApi.reset();
  users.push(sampleUser(5));
  ASSERT_TRUE(runUntil([&] { return ids.size() == 1; }));
  [watch close];
  [watch release];
  ASSERT_TRUE(runUntil([&] { return users.collections() == 0; }));
  EXPECT_EQ(ids, std::vector<int>{5});
}

TEST_F(HvFlowTest, AStreamThatFailsEndsItsWatchAndLogsOnlyTheFailuresType) {
  sdk.userApi->users.push(sampleUser(1));
  std::vector<int> ids;
  id<Qor_sdkCloseable> watch = [[sdk.user subscribeUser] watchBlock:recordIds(&ids)];
  ASSERT_TRUE(runUntil([&] { return ids.size() == 1; }));
  sdk.userApi->users.fail(responseFailure(401, 7, "secret-token-42 rejected"));
  ASSERT_TRUE(runUntil([&] { return sdk.userApi->users.collections() == 0; }));
  [watch close];
  settle();
  EXPECT_EQ(ids, std::vector<int>{1});
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_NE(errors()[0].find("ResponseException"), std::string::npos) << errors()[0];
  EXPECT_EQ(errors()[0].find("secret-token-42"), std::string::npos) << errors()[0];
}

TEST_F(HvFlowTest, ANilBlockStartsNoWatch) {
  void (^noBlock)(id) = nullptr;
  id<Qor_sdkCloseable> watch = [[sdk.user subscribeUser] watchBlock:noBlock];
  settle();
  EXPECT_EQ(sdk.userApi->users.collections(), 0);
  [watch close];
}

TEST_F(HvFlowTest, SubsidiariesArriveAsArraysOfSubscribers) {
  sdk.userApi->subsidiaries.push({sampleSubscriber(3, true), sampleSubscriber(4, false)});
  NSArray* seen = nil;
  NSArray** seenAt = &seen;
  id<Qor_sdkCloseable> watch =
      [[sdk.user subscribeSubsidiaries] watchBlock:keep(^(NSArray<Qor_sdkSubscriber*>* list) {
                                          *seenAt = [list retain];
                                        })];
  ASSERT_TRUE(runUntil([&] { return seen != nil; }));
  [watch close];
  ASSERT_TRUE(runUntil([&] { return sdk.userApi->subsidiaries.collections() == 0; }));
  ASSERT_EQ([seen count], 2u);
  EXPECT_TRUE([[seen objectAtIndex:0] isKindOfClass:[Qor_sdkSubscriber class]]);
  EXPECT_EQ(str([[seen objectAtIndex:0] description]),
            "Subscriber(id=3, name=North, description=Main site, isCurrent=true)");
  [seen release];
}

TEST_F(HvFlowTest, CollectHandsEachValueToTheCollectorAndWaitsForItsAnswer) {
  sdk.userApi->users.push(sampleUser(1));
  sdk.userApi->users.push(sampleUser(2));
  Qor_sdkHvFlow* flow = [sdk.user subscribeUser];
  [flow collectCollector:collector completionHandler:recordCompletion()];
  EXPECT_TRUE(collected.empty()) << "collected inside the call";
  ASSERT_TRUE(runUntil([&] { return collected.size() == 1; }));
  settle();
  EXPECT_EQ(collected.size(), 1u) << "the next value came before the collector answered";
  EXPECT_EQ([collected[0].get() id], 1);
  answer([Qor_sdkUnit unit], nil);
  ASSERT_TRUE(runUntil([&] { return collected.size() == 2; }));
  // The collector fails: the collection ends with that very failure.
  Qor_sdkThrowable* failure = toObjcFailure(responseFailure(500, 1, "collector gave up"));
  answer(nil, [NSError errorWithDomain:Qor_sdkErrorDomain
                                  code:0
                              userInfo:@{Qor_sdkFailureKey : failure}]);
  ASSERT_TRUE(runUntil([&] { return completions.size() == 1; }));
  settle();
  EXPECT_EQ(completions.size(), 1u);
  EXPECT_EQ(completions[0].first.get(), nil);
  NSError* error = completions[0].second.get();
  EXPECT_EQ(str([error domain]), str(Qor_sdkErrorDomain));
  EXPECT_EQ([[error userInfo] objectForKey:Qor_sdkFailureKey], failure);
  EXPECT_EQ(str([error localizedDescription]), "collector gave up");
}

TEST_F(HvFlowTest, CollectRefusesANilCollectorAndCallsFromOtherThreads) {
  Qor_sdkHvFlow* flow = [sdk.user subscribeUser];
  id<Qor_sdkFlowCollector> none = nil;
  [flow collectCollector:none completionHandler:recordCompletion()];
  ASSERT_TRUE(runUntil([&] { return completions.size() == 1; }));
  EXPECT_NE(completions[0].second.get(), nil);
  NSString* name = nil;
  std::thread([&] {
    NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
    name = [[raised(^{
      [flow collectCollector:collector completionHandler:recordCompletion()];
    }) name] retain];
    [pool release];
  }).join();
  EXPECT_EQ(str(name), "NSGenericException");
  [name release];
}

}  // namespace
}  // namespace qor::objc::testing
