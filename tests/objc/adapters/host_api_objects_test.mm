#import <Foundation/Foundation.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#import "bridge/call_failures.h"
#import "bridge/failures.h"
#import "bridge/values.h"
#import "objc/adapters/callable_test.h"
#import "objc/adapters/sdk_interactors.h"
#import "objc/adapters/test_host.h"
#import "objc/support/cpp_failures.h"
#import "objc/support/objc_test.h"

// The interactors over host objects conforming to the API protocols.

namespace qor::objc::testing {
namespace {

typedef void (^ResultCallback)(Qor_sdkHvResult* result);

class HostApiObjectsTest : public CallableTest {
 protected:
  HostApiObjectsTest() {
    host = [[[QorTestHost alloc] init] autorelease];
    hostState = host->state;
    auth = [[[Qor_sdkQorAuthInteractor alloc] initWithHvAuth:host] autorelease];
    user = [[[Qor_sdkQorAuthorizedUserInteractor alloc] initWithHvUser:host] autorelease];
    migration = [[[Qor_sdkQorMigrationInteractor alloc] initWithHvMigration:host] autorelease];
    token = [[[Qor_sdkQorTokenInteractor alloc] initWithHvToken:host] autorelease];
    tools = [[[Qor_sdkQorToolsInteractor alloc] initWithQorTools:host] autorelease];
    guest = [[[Qor_sdkQorUnauthorizedUserInteractor alloc] initWithHvUser:host] autorelease];
    access = [[[Qor_sdkQorUserAccessInteractor alloc] initWithQorUserAccess:host] autorelease];
  }

  // Calls the completion handler the host kept at `index`.
  void complete(std::size_t index, id result, NSError* error) {
    ASSERT_LT(index, hostState->kept.size());
    hostState->kept[index].get()(result, error);
  }

  void answerInside(id result, NSError* error) {
    hostState->mode = QorTestHostAnswersInside;
    hostState->result = ObjcRef(result);
    hostState->error = ObjcRef(error);
  }

  QorTestHost* host;
  QorTestHostState* hostState;
  Qor_sdkQorAuthInteractor* auth;
  Qor_sdkQorAuthorizedUserInteractor* user;
  Qor_sdkQorMigrationInteractor* migration;
  Qor_sdkQorTokenInteractor* token;
  Qor_sdkQorToolsInteractor* tools;
  Qor_sdkQorUnauthorizedUserInteractor* guest;
  Qor_sdkQorUserAccessInteractor* access;
};

TEST_F(HostApiObjectsTest, TheSelectorGoesOutInALaterTurnAndTheVeryResultComesBack) {
  [auth authWithSSOIdSsoId:@"acme" callback:record()];
  EXPECT_TRUE(hostState->journal.empty()) << "sent inside the interactor's call";
  ASSERT_TRUE(runUntil([&] { return hostState->kept.size() == 1; }));
  EXPECT_EQ(hostState->journal, std::vector<std::string>{"authWithSSOId:acme"});
  Qor_sdkSsoAuthStateSsoUrl* url =
      [[[Qor_sdkSsoAuthStateSsoUrl alloc] initWithUrl:@"https://idp.example"] autorelease];
  complete(0, url, nil);
  EXPECT_TRUE(results.empty()) << "answered inside the host's completion";
  ASSERT_TRUE(awaitResults(1));
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ([result(0) getOrNull], url);
}

TEST_F(HostApiObjectsTest, EverySelectorReachesTheHostWithItsArguments) {
  answerInside([Qor_sdkUnit unit], nil);
  const std::pair<void (^)(ResultCallback), std::string> calls[] = {{^(ResultCallback cb){
      [auth authWithClientIdCallback:cb];
}
, "authWithClientId"
}
, {^(ResultCallback cb){
      [auth authWithUserIdUserId:@"jane" password:@"pw" callback:cb];
}
, "authWithUserId:jane,pw"
}
, {^(ResultCallback cb){
      [auth authWithAuthenticationCodeAuthenticationCode:@"c-1" callback:cb];
}
, "authWithAuthenticationCode:c-1"
}
, {^(ResultCallback cb){
      [user refreshUserProfileCallback:cb];
}
, "refreshUserProfile"
}
, {^(ResultCallback cb){
      [user setCurrentSubscriberSubscriberId:-1 callback:cb];
}
, "setCurrentSubscriber:-1"
}
, {^(ResultCallback cb){
      [user logoutCallback:cb];
}
, "logout"
}
, {^(ResultCallback cb){
      [migration migrationParams:migrationParams() callback:cb];
}
, "migration:Bearer"
}
, {^(ResultCallback cb){
      [tools setupUrlsBaseUrls:baseUrls() callback:cb];
}
, "setupUrls:https://c.example"
}
,
}
;
for (const auto& [call, journal] : calls) {
  SCOPED_TRACE(journal);
  results.clear();
  hostState->journal.clear();
  call(record());
  ASSERT_TRUE(awaitResults(1));
  EXPECT_EQ(hostState->journal, std::vector<std::string>{journal});
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ([result(0) getOrNull], [Qor_sdkUnit unit]);
}
}

// What the host answers is checked against what the call declares.
TEST_F(HostApiObjectsTest, ResultsAreCheckedAgainstTheDeclaredType) {
  Qor_sdkQorSdkToken* sdkToken = [[[Qor_sdkQorSdkToken alloc] initWithToken:@"t"
                                                              authorization:@"a"] autorelease];
  Qor_sdkSsoAuthState* bareState = [[[Qor_sdkSsoAuthState alloc] init] autorelease];
  struct Row {
    const char* name;
    void (^call)(ResultCallback);
    id answer;
    id expected;  // nil: the call fails
  };
  const Row rows[] = {{"Boolean from a box", ^(ResultCallback cb){
                           [guest isAuthorizedCallback:cb];
}
, [Qor_sdkBoolean numberWithBool:NO], [Qor_sdkBoolean numberWithBool:NO]
}
, {"Boolean from a plain number", ^(ResultCallback cb){
       [access isFeatureEnabledFeature:[Qor_sdkFeatureParams badge] callback:cb];
}
, [NSNumber numberWithInt:1], [Qor_sdkBoolean numberWithBool:YES]
}
, {"Boolean from text", ^(ResultCallback cb){
       [access isPermissionGrantedPermission:[Qor_sdkUserPermissionParams siteAudit] callback:cb];
}
, @"YES", nil
}
, {"Boolean missing", ^(ResultCallback cb){
       [user isQuestionOptionalCallback:cb];
}
, nil, nil
}
, {"integer from a plain number", ^(ResultCallback cb){
       [user getUserIdCallback:cb];
}
, [NSNumber numberWithLongLong:-5], [Qor_sdkInt numberWithInt:-5]
}
, {"integer missing", ^(ResultCallback cb){
       [user getDefaultUserSetupIdCallback:cb];
}
, nil, nil
}
, {"token", ^(ResultCallback cb){
       [token getTokenCallback:cb];
}
, sdkToken, sdkToken
}
, {"token of another class", ^(ResultCallback cb){
       [token refreshTokenCallback:cb];
}
, @"t", nil
}
, {"a bare SSO state", ^(ResultCallback cb){
       [auth authWithSSOIdSsoId:@"x" callback:cb];
}
, bareState, nil
}
, {"the registration", ^(ResultCallback cb){
       [auth authWithSSOIdSsoId:@"x" callback:cb];
}
, [Qor_sdkSsoAuthStateSsoClientRegistrationSuccessful ssoClientRegistrationSuccessful],
    [Qor_sdkSsoAuthStateSsoClientRegistrationSuccessful ssoClientRegistrationSuccessful]
}
, {"nothing for an operation without a value", ^(ResultCallback cb){
       [user logoutCallback:cb];
}
, nil, [Qor_sdkUnit unit]
}
, {"anything for an operation without a value", ^(ResultCallback cb){
       [auth authWithClientIdCallback:cb];
}
, @"whatever", [Qor_sdkUnit unit]
}
,
}
;
for (const Row& row : rows) {
  SCOPED_TRACE(row.name);
  results.clear();
  answerInside(row.answer, nil);
  row.call(record());
  ASSERT_TRUE(awaitResults(1));
  ASSERT_EQ(results.size(), 1u);
  if (row.expected == nil) {
    Qor_sdkThrowable* failure = [result(0) exceptionOrNull];
    EXPECT_TRUE([failure isKindOfClass:[Qor_sdkMisuseFailure class]]);
    EXPECT_EQ(str([failure message]).find("The result of "), 0u) << str([failure message]);
    continue;
  }
  id value = [result(0) getOrNull];
  EXPECT_TRUE([value isKindOfClass:[row.expected class]]) << str(NSStringFromClass([value class]));
  EXPECT_TRUE([value isEqual:row.expected]);
}
}

TEST_F(HostApiObjectsTest, ErrorsBecomeFailuresAndTheSdksOwnComeBackAsTheirFailure) {
  NSError* own = [NSError errorWithDomain:@"HostDomain"
                                     code:3
                                 userInfo:@{NSLocalizedDescriptionKey : @"host says no"}];
  answerInside(nil, own);
  [user logoutCallback:record()];
  ASSERT_TRUE(awaitResults(1));
  Qor_sdkThrowable* failure = [result(0) exceptionOrNull];
  ASSERT_TRUE([failure isKindOfClass:[Qor_sdkHostError class]]);
  EXPECT_EQ(str([failure message]), "host says no");
  EXPECT_EQ([(Qor_sdkHostError*)failure error], own);
  EXPECT_EQ(toNSError(failure), own) << "handed back to the host as its very error";

  Qor_sdkThrowable* sdkFailure = toObjcFailure(responseFailure(503, 2, "down"));
  answerInside(nil, toNSError(sdkFailure));
  [user logoutCallback:record()];
  ASSERT_TRUE(awaitResults(2));
  EXPECT_EQ([result(1) exceptionOrNull], sdkFailure);
  Qor_sdkThrowable* single = [Qor_sdkAuthExceptionUserIdExceptionAccountLocked accountLocked];
  answerInside(nil, toNSError(single));
  [auth authWithUserIdUserId:@"u" password:@"p" callback:record()];
  ASSERT_TRUE(awaitResults(3));
  EXPECT_EQ([result(2) exceptionOrNull], single);
}

TEST_F(HostApiObjectsTest, AnAnswerInsideTheHostsMethodStillAnswersInALaterTurn) {
  answerInside([Qor_sdkBoolean numberWithBool:YES], nil);
  QorTestHostState* state = hostState;
  __block int insideTheHost = 0;
  [guest isAuthorizedCallback:keep(^(Qor_sdkHvResult* answer) {
           if (state->insideMethod) ++insideTheHost;
           results.push_back(ObjcRef(answer));
         })];
  ASSERT_TRUE(awaitResults(1));
  EXPECT_EQ(insideTheHost, 0);
  EXPECT_TRUE([[result(0) getOrNull] boolValue]);
}

TEST_F(HostApiObjectsTest, BothAResultAndAnErrorRaiseInTheHostAndFailTheCallOnce) {
  [guest isAuthorizedCallback:record()];
  ASSERT_TRUE(runUntil([&] { return hostState->kept.size() == 1; }));
  NSError* error = [NSError errorWithDomain:@"HostDomain" code:1 userInfo:nil];
  QorTestCompletion handler = hostState->kept[0].get();
  NSException* exception = raised(^{
    handler([Qor_sdkBoolean numberWithBool:YES], error);
  });
  ASSERT_NE(exception, nil);
  EXPECT_EQ(str([exception name]), "NSGenericException");
  // Named by their classes: their texts may hold secrets.
  EXPECT_NE(str([exception reason])
                .find("both a result (" +
                      str(NSStringFromClass([[Qor_sdkBoolean numberWithBool:YES] class])) +
                      ") and an error (" + str(NSStringFromClass([error class])) + ")"),
            std::string::npos)
      << str([exception reason]);
  // A second answer is dropped.
  handler([Qor_sdkBoolean numberWithBool:YES], nil);
  ASSERT_TRUE(awaitResults(1));
  ASSERT_EQ(results.size(), 1u);
  EXPECT_TRUE([[result(0) exceptionOrNull] isKindOfClass:[Qor_sdkMisuseFailure class]]);
}

TEST_F(HostApiObjectsTest, AHostThatNeverAnswersLeavesOnlyThatCallPending) {
  [user getUserIdCallback:record()];
  ASSERT_TRUE(runUntil([&] { return hostState->kept.size() == 1; }));
  answerInside([Qor_sdkInt numberWithInt:4], nil);
  [user getUserIdCallback:record()];
  ASSERT_TRUE(awaitResults(1));
  for (int i = 0; i < 3; ++i) queue.poll();
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ([[result(0) getOrNull] intValue], 4);
  // The host lets its handler go unanswered: the call is dropped, nothing answers it.
  hostState->kept.clear();
  for (int i = 0; i < 3; ++i) queue.poll();
  EXPECT_EQ(results.size(), 1u);
}

TEST_F(HostApiObjectsTest, AHostMethodThatRaisesFailsItsCallOnly) {
  hostState->mode = QorTestHostRaises;
  [access isAppSettingsEnabledSetting:[Qor_sdkAppSettingParams assetFirstWorkOrderCreation]
                             callback:record()];
  ASSERT_TRUE(awaitResults(1));
  Qor_sdkThrowable* failure = [result(0) exceptionOrNull];
  ASSERT_TRUE([failure isKindOfClass:[Qor_sdkMisuseFailure class]]);
  EXPECT_EQ(str([failure message]), "The host object raised an exception in "
                                    "isAppSettingsEnabledSetting:completionHandler:");
  EXPECT_EQ(errors(), std::vector<std::string>{"Stopped an Objective-C exception raised by a "
                                               "host object: NSInvalidArgumentException"});
  answerInside([Qor_sdkBoolean numberWithBool:NO], nil);
  [access isAppSettingsEnabledSetting:[Qor_sdkAppSettingParams assetFirstWorkOrderCreation]
                             callback:record()];
  ASSERT_TRUE(awaitResults(2));
  EXPECT_TRUE([result(1) isSuccess]);
}

TEST_F(HostApiObjectsTest, StringsAreCopiedAndNilBecomesEmpty) {
  answerInside(nil, nil);
  NSMutableString* code = [NSMutableString stringWithString:@"first"];
  NSString* none = nil;
  [auth authWithAuthenticationCodeAuthenticationCode:code callback:record()];
  [code setString:@"changed"];
  [auth authWithUserIdUserId:none password:@"pw" callback:record()];
  ASSERT_TRUE(awaitResults(2));
  EXPECT_EQ(hostState->journal,
            (std::vector<std::string>{"authWithAuthenticationCode:first", "authWithUserId:,pw"}));
}

TEST_F(HostApiObjectsTest, AnAnswerFromAnotherThreadReachesTheCallbackOnTheMainThread) {
  [token getTokenCallback:record()];
  ASSERT_TRUE(runUntil([&] { return hostState->kept.size() == 1; }));
  QorTestCompletion handler = hostState->kept[0].get();
  Qor_sdkQorSdkToken* sdkToken = [[[Qor_sdkQorSdkToken alloc] initWithToken:@"t"
                                                              authorization:@"a"] autorelease];
  std::thread([&] {
    NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
    handler(sdkToken, nil);
    [pool release];
  }).join();
  ASSERT_TRUE(awaitResults(1));
  EXPECT_EQ([result(0) getOrNull], sdkToken);
}

class HostStreamsTest : public HostApiObjectsTest {
 protected:
  HostStreamsTest() {
    flow = [[[QorTestHostFlow alloc] init] autorelease];
    hostState->stream = ObjcRef(flow);
  }

  QorTestHostFlow* flow;
};

TEST_F(HostStreamsTest, AWatchCollectsTheHostsStreamThroughItsProtocol) {
  Qor_sdkHvFlow* users = [user subscribeUser];
  EXPECT_EQ(hostState->journal, std::vector<std::string>{"subscribeUser"});
  std::vector<ObjcRef> seen;
  std::vector<ObjcRef>* seenAt = &seen;
  id<Qor_sdkCloseable> watch = [users watchBlock:keep(^(Qor_sdkUser* value) {
                                        seenAt->push_back(ObjcRef(value));
                                      })];
  ASSERT_TRUE(runUntil([&] { return flow->state->collections == 1; }));
  Qor_sdkUser* jane = toObjc(sampleUser(9));
  [flow emit:jane];
  ASSERT_TRUE(runUntil([&] { return flow->state->answers.size() == 1; }));
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].get(), jane) << "the host's very object";
  EXPECT_EQ(flow->state->answers, std::vector<std::string>{"ok"});
  // The host's next value is taken after the block ran; closing stops it.
  [flow emit:toObjc(sampleUser(10))];
  ASSERT_TRUE(runUntil([&] { return seen.size() == 2; }));
  [watch close];
  for (int i = 0; i < 3; ++i) queue.poll();
  [flow emit:toObjc(sampleUser(11))];
  for (int i = 0; i < 3; ++i) queue.poll();
  EXPECT_EQ(seen.size(), 2u);
  ASSERT_EQ(flow->state->answers.size(), 3u);
  EXPECT_EQ(flow->state->answers[2].find("error: "), 0u) << "a value after close is refused";
}

TEST_F(HostStreamsTest, AValueOfAnotherClassEndsTheWatch) {
  std::vector<ObjcRef> seen;
  std::vector<ObjcRef>* seenAt = &seen;
  [[user subscribeUser] watchBlock:keep(^(Qor_sdkUser* value) {
                          seenAt->push_back(ObjcRef(value));
                        })];
  ASSERT_TRUE(runUntil([&] { return flow->state->collections == 1; }));
  [flow emit:@"not a user"];
  ASSERT_TRUE(runUntil([&] { return !errors().empty(); }));
  EXPECT_TRUE(seen.empty());
  ASSERT_EQ(flow->state->answers.size(), 1u);
  EXPECT_EQ(flow->state->answers[0],
            "error: The host's stream emitted NSConstantString where a Qor_sdkUser was expected")
      << flow->state->answers[0];
}

TEST_F(HostStreamsTest, TheHostEndingItsStreamEndsTheWatch) {
  [[user subscribeUser] watchBlock:keep(^(id){
                                   })];
  ASSERT_TRUE(runUntil([&] { return flow->state->collections == 1; }));
  NSError* error = [NSError errorWithDomain:@"HostDomain" code:9 userInfo:nil];
  flow->state->done.get()(nil, error);
  ASSERT_TRUE(runUntil([&] { return errors().size() == 1; }));
  EXPECT_EQ(errors()[0].find("A watched stream failed, its watch ended: "), 0u) << errors()[0];
  [flow emit:toObjc(sampleUser(1))];
  ASSERT_EQ(flow->state->answers.size(), 1u);
  EXPECT_EQ(flow->state->answers[0].find("error: "), 0u) << "a value after the end is refused";
}

TEST_F(HostStreamsTest, SubsidiariesAreCopiedArraysOfSubscribers) {
  NSArray* seen = nil;
  NSArray** seenAt = &seen;
  id<Qor_sdkCloseable> watch = [[user subscribeSubsidiaries] watchBlock:keep(^(NSArray* value) {
                                                               *seenAt = [value retain];
                                                             })];
  ASSERT_TRUE(runUntil([&] { return flow->state->collections == 1; }));
  NSMutableArray* list = [NSMutableArray arrayWithObject:toObjc(sampleSubscriber(1, true))];
  [flow emit:list];
  ASSERT_TRUE(runUntil([&] { return seen != nil; }));
  [watch close];
  [list addObject:toObjc(sampleSubscriber(2, false))];
  EXPECT_EQ([seen count], 1u);
  EXPECT_NE(seen, list);
  [seen release];
}

TEST_F(HostStreamsTest, NoStreamFromTheHostGivesAWatchThatEndsAtOnce) {
  hostState->stream = ObjcRef();
  [[user subscribeUser] watchBlock:keep(^(id){
                                   })];
  hostState->mode = QorTestHostRaises;
  [[user subscribeSubsidiaries] watchBlock:keep(^(id){
                                           })];
  ASSERT_TRUE(runUntil([&] { return errors().size() == 3; }));
  EXPECT_EQ(errors()[0],
            "Stopped an Objective-C exception raised by a host object: NSInvalidArgumentException");
}

}  // namespace
}  // namespace qor::objc::testing
