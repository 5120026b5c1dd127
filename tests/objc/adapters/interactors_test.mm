#import <Foundation/Foundation.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#import "adapters/interactor_factory.h"
#import "bridge/call_failures.h"
#import "bridge/failures.h"
#import "core/calls.h"
#import "core/task_context_private.h"
#import "objc/adapters/callable_test.h"
#import "objc/adapters/sdk_interactors.h"
#import "objc/support/cpp_failures.h"
#import "objc/support/objc_test.h"

// The interactors over the SDK's own C++ API objects (fakes here).

namespace qor::objc::testing {
namespace {

typedef void (^ResultCallback)(Qor_sdkHvResult* result);

struct Call {
  const char* name;
  void (^call)(ResultCallback callback);
  std::string journal;
  id value;
};

class InteractorsTest : public CallableTest {
 protected:
  // Every callback selector, with its operation's journal entry and its value. The blocks are
  // kept on the heap: a block literal lives only as long as its scope.
  std::vector<Call> everyCall() {
    SdkInteractors& s = sdk;
    Qor_sdkConfigurationMigrationParams* params = migrationParams();
    Qor_sdkConfigurationBaseUrlsParams* urls = baseUrls();
    id unit = [Qor_sdkUnit unit];
    id yes = [Qor_sdkBoolean numberWithBool:YES];
    return {
        {"authWithSSOId", keep(^(ResultCallback cb) {
           [s.auth authWithSSOIdSsoId:@"acme" callback:cb];
         }),
         "authWithSSOId(acme)",
         [[[Qor_sdkSsoAuthStateSsoUrl alloc] initWithUrl:@"https://idp.example/sso"] autorelease]},
        {"authWithClientId", keep(^(ResultCallback cb) {
           [s.auth authWithClientIdCallback:cb];
         }),
         "authWithClientId()", unit},
        {"authWithUserId", keep(^(ResultCallback cb) {
           [s.auth authWithUserIdUserId:@"jane" password:@"secret-pw" callback:cb];
         }),
         "authWithUserId(jane, secret-pw)", unit},
        {"authWithAuthenticationCode", keep(^(ResultCallback cb) {
           [s.auth authWithAuthenticationCodeAuthenticationCode:@"code-9" callback:cb];
         }),
         "authWithAuthenticationCode(code-9)", unit},
        {"refreshUserProfile", keep(^(ResultCallback cb) {
           [s.user refreshUserProfileCallback:cb];
         }),
         "refreshUserProfile()", unit},
        {"getUserId", keep(^(ResultCallback cb) {
           [s.user getUserIdCallback:cb];
         }),
         "getUserId()", [Qor_sdkInt numberWithInt:-7]},
        {"setCurrentSubscriber", keep(^(ResultCallback cb) {
           [s.user setCurrentSubscriberSubscriberId:-1 callback:cb];
         }),
         "setCurrentSubscriber(-1)", unit},
        {"logout", keep(^(ResultCallback cb) {
           [s.user logoutCallback:cb];
         }),
         "logout()", unit},
        {"isQuestionOptional", keep(^(ResultCallback cb) {
           [s.user isQuestionOptionalCallback:cb];
         }),
         "isQuestionOptional()", yes},
        {"getDefaultUserSetupId", keep(^(ResultCallback cb) {
           [s.user getDefaultUserSetupIdCallback:cb];
         }),
         "getDefaultUserSetupId()", [Qor_sdkInt numberWithInt:12]},
        {"migration", keep(^(ResultCallback cb) {
           [s.migration migrationParams:params callback:cb];
         }),
         "migration(JWT_TOKEN, legacy-token, -1)", unit},
        {"refreshToken", keep(^(ResultCallback cb) {
           [s.token refreshTokenCallback:cb];
         }),
         "refreshToken()",
         [[[Qor_sdkQorSdkToken alloc] initWithToken:@"token-1"
                                      authorization:@"Bearer token-1"] autorelease]},
        {"getToken", keep(^(ResultCallback cb) {
           [s.token getTokenCallback:cb];
         }),
         "getToken()",
         [[[Qor_sdkQorSdkToken alloc] initWithToken:@"token-1"
                                      authorization:@"Bearer token-1"] autorelease]},
        {"setupUrls", keep(^(ResultCallback cb) {
           [s.tools setupUrlsBaseUrls:urls callback:cb];
         }),
         "setupUrls(https://a.example, https://d.example)", unit},
        {"isAuthorized", keep(^(ResultCallback cb) {
           [s.guest isAuthorizedCallback:cb];
         }),
         "isAuthorized()", yes},
        {"isFeatureEnabled", keep(^(ResultCallback cb) {
           [s.access isFeatureEnabledFeature:[Qor_sdkFeatureParams mlpInfo] callback:cb];
         }),
         "isFeatureEnabled(MLP_INFO)", yes},
        {"isPermissionGranted", keep(^(ResultCallback cb) {
           [s.access isPermissionGrantedPermission:[Qor_sdkUserPermissionParams maskMoney]
                                          callback:cb];
         }),
         "isPermissionGranted(MASK_MONEY)", yes},
        {"isAppSettingsEnabled", keep(^(ResultCallback cb) {
           [s.access
               isAppSettingsEnabledSetting:[Qor_sdkAppSettingParams assetFirstWorkOrderCreation]
                                  callback:cb];
         }),
         "isAppSettingsEnabled(ASSET_FIRST_WORK_ORDER_CREATION)", yes},
    };
  }

  SdkInteractors sdk;
};

TEST_F(InteractorsTest, EverySelectorRunsItsOperationAndAnswersOnceInALaterTurn) {
  for (int waits : {0, 2}) {
    sdk.behaviour->waits = waits;
    for (const Call& c : everyCall()) {
      SCOPED_TRACE(std::string(c.name) + " after " + std::to_string(waits) + " waits");
      results.clear();
      sdk.behaviour->calls.clear();
      c.call(record());
      EXPECT_TRUE(results.empty()) << "answered inside the call";
      EXPECT_TRUE(sdk.behaviour->calls.empty()) << "the operation ran inside the call";
      ASSERT_TRUE(awaitResults(1));
      ASSERT_EQ(results.size(), 1u);
      EXPECT_EQ(sdk.behaviour->calls, std::vector<std::string>{c.journal});
      Qor_sdkHvResult* answer = result(0);
      ASSERT_TRUE([answer isSuccess]);
      id value = [answer getOrNull];
      EXPECT_TRUE([value isKindOfClass:[c.value class]]) << str(NSStringFromClass([value class]));
      EXPECT_TRUE([value isEqual:c.value]) << str([value description]);
      if (c.value == [Qor_sdkUnit unit]) EXPECT_EQ(value, [Qor_sdkUnit unit]);
    }
  }
}

TEST_F(InteractorsTest, AFailureReachesTheCallbackAsTheVeryFailureObject) {
  const std::exception_ptr failures[] = {
      responseFailure(500, 17, "server says no"),
      singleFailure(FailureKind::kAuthorizedUserOnly),
  };
  for (const auto& failure : failures) {
    sdk.behaviour->failure = failure;
    for (const Call& c : everyCall()) {
      SCOPED_TRACE(c.name);
      results.clear();
      c.call(record());
      ASSERT_TRUE(awaitResults(1));
      ASSERT_EQ(results.size(), 1u);
      Qor_sdkThrowable* exception = [result(0) exceptionOrNull];
      ASSERT_NE(exception, nil);
      // While the host holds the object, the C++ failure crosses as that same object.
      EXPECT_EQ(exception, toObjcFailure(failure));
      EXPECT_EQ(toCppFailure(exception), failure);
    }
  }
  EXPECT_EQ([result(0) exceptionOrNull],
            [Qor_sdkUserFeatureExceptionAuthorizedUserOnlyException authorizedUserOnlyException]);
}

TEST_F(InteractorsTest, ArgumentsReachTheOperationUnchangedAndInOrder) {
  NSMutableString* user = [NSMutableString stringWithString:@"jane"];
  NSString* none = nil;
  [sdk.user setCurrentSubscriberSubscriberId:-1 callback:record()];
  [sdk.user setCurrentSubscriberSubscriberId:std::numeric_limits<int32_t>::min() callback:record()];
  [sdk.auth authWithUserIdUserId:user password:@"pw" callback:record()];
  [user setString:@"changed"];  // read when called, not later
  [sdk.auth authWithSSOIdSsoId:@"" callback:record()];
  [sdk.auth authWithSSOIdSsoId:none callback:record()];
  ASSERT_TRUE(awaitResults(5));
  EXPECT_EQ(
      sdk.behaviour->calls,
      (std::vector<std::string>{"setCurrentSubscriber(-1)", "setCurrentSubscriber(-2147483648)",
                                "authWithUserId(jane, pw)", "authWithSSOId()", "authWithSSOId()"}));
}

TEST_F(InteractorsTest, CallsStartInCallOrderAndEachGetsItsOwnAnswer) {
  const auto failure = responseFailure(409, 1, "taken");
  sdk.behaviour->failing["setCurrentSubscriber(1)"] = failure;
  sdk.behaviour->waits = 1;
  [sdk.user setCurrentSubscriberSubscriberId:1 callback:record()];
  [sdk.user setCurrentSubscriberSubscriberId:2 callback:record()];
  ASSERT_TRUE(awaitResults(2));
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(sdk.behaviour->calls,
            (std::vector<std::string>{"setCurrentSubscriber(1)", "setCurrentSubscriber(2)"}));
  EXPECT_EQ(toCppFailure([result(0) exceptionOrNull]), failure);
  EXPECT_EQ([result(1) getOrNull], [Qor_sdkUnit unit]);
}

TEST_F(InteractorsTest, ReleasingTheInteractorStopsNoCall) {
  sdk.behaviour->waits = 2;
  @autoreleasepool {
    Qor_sdkQorUserAccessInteractor* access =
        [makeInteractor(std::make_shared<FakeQorUserAccess>(sdk.behaviour)) retain];
    [access isFeatureEnabledFeature:[Qor_sdkFeatureParams badge] callback:record()];
    [access release];
  }
  ASSERT_TRUE(awaitResults(1));
  EXPECT_TRUE([[result(0) getOrNull] boolValue]);
}

// Nothing in the SDK cancels an interactor's scope; if anything ever does, no callback is lost.
TEST_F(InteractorsTest, ACancelledScopeAnswersEveryPendingCallWithTheCancellation) {
  sdk.behaviour->waits = 3;
  [sdk.guest isAuthorizedCallback:record()];
  [sdk.guest isAuthorizedCallback:record()];
  ASSERT_TRUE(runUntil([&] { return sdk.behaviour->calls.size() == 2; }));
  scopeOf([sdk.guest taskContext]).cancel();
  [sdk.guest isAuthorizedCallback:record()];
  ASSERT_TRUE(awaitResults(3));
  ASSERT_EQ(results.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(isCancellation(toCppFailure([result(i) exceptionOrNull]))) << i;
  }
  EXPECT_EQ(sdk.behaviour->calls.size(), 2u) << "a call after the cancellation never starts";
}

TEST_F(InteractorsTest, NilArgumentsAndCallbacksLeaveTheInteractorUsable) {
  Qor_sdkFeatureParams* noFeature = nil;
  Qor_sdkConfigurationMigrationParams* noParams = nil;
  void (^noCallback)(Qor_sdkHvResult*) = nullptr;
  [sdk.access isFeatureEnabledFeature:noFeature callback:record()];
  [sdk.migration migrationParams:noParams callback:record()];
  [sdk.access
      isPermissionGrantedPermission:(Qor_sdkUserPermissionParams*)[Qor_sdkFeatureParams badge]
                           callback:record()];
  [sdk.user logoutCallback:noCallback];
  ASSERT_TRUE(awaitResults(3));
  ASSERT_EQ(results.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_TRUE([[result(i) exceptionOrNull] isKindOfClass:[Qor_sdkMisuseFailure class]]) << i;
  }
  EXPECT_EQ(str([[result(0) exceptionOrNull] message]),
            "isFeatureEnabledFeature:callback: needs a Qor_sdkFeatureParams for feature, got nil");
  EXPECT_EQ(sdk.behaviour->calls, std::vector<std::string>{"logout()"})
      << "a refused argument reaches no operation; a nil callback still runs its operation";
  [sdk.access isFeatureEnabledFeature:[Qor_sdkFeatureParams universal] callback:record()];
  ASSERT_TRUE(awaitResults(4));
  EXPECT_TRUE([result(3) isSuccess]);
}

TEST_F(InteractorsTest, EveryInteractorIsATaskScopeOfItsOwn) {
  Qor_sdkQorUserAccessInteractor* other =
      makeInteractor(std::make_shared<FakeQorUserAccess>(sdk.behaviour));
  NSArray* interactors =
      @[ sdk.auth, sdk.user, sdk.migration, sdk.token, sdk.tools, sdk.guest, sdk.access, other ];
  NSMutableSet* contexts = [NSMutableSet set];
  for (id interactor in interactors) {
    EXPECT_TRUE(conformsTo(interactor, "Qor_sdkTaskScope"));
    Qor_sdkTaskContext* context = [interactor taskContext];
    EXPECT_EQ([interactor taskContext], context);
    [contexts addObject:context];
  }
  EXPECT_EQ([contexts count], [interactors count]);
}

TEST_F(InteractorsTest, InitializersRefuseNilAndObjectsOfNoApi) {
  id noApi = nil;
  void (^inits[])(void) = {^{
      [[Qor_sdkQorAuthInteractor alloc] initWithHvAuth:noApi];
}
,
    ^{
      [[Qor_sdkQorUserAccessInteractor alloc]
          initWithQorUserAccess:(id<Qor_sdkQorUserAccess>)@"not an api"];
    },
    ^{
      [[Qor_sdkQorTokenInteractor alloc] initWithHvToken:(id<Qor_sdkQorToken>)sdk.token];
    },
};
for (auto init : inits) {
  NSException* exception = raised(init);
  ASSERT_NE(exception, nil);
  EXPECT_EQ(str([exception name]), "NSInvalidArgumentException");
}
}

}  // namespace
}  // namespace qor::objc::testing
