#import <Foundation/Foundation.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#import "bridge/call_failures.h"
#import "bridge/failures.h"
#import "core/calls.h"
#import "core/qor_sdk_hv_flow.h"
#import "objc/adapters/callable_test.h"
#import "objc/adapters/sdk_interactors.h"
#import "objc/support/cpp_failures.h"
#import "objc/support/objc_test.h"
#import "protocols/qor_sdk_qor_auth_wrapper.h"
#import "protocols/qor_sdk_qor_authorized_user_wrapper.h"
#import "protocols/qor_sdk_qor_migration_wrapper.h"
#import "protocols/qor_sdk_qor_token_wrapper.h"
#import "protocols/qor_sdk_qor_tools_wrapper.h"
#import "protocols/qor_sdk_qor_unauthorized_user_wrapper.h"
#import "protocols/qor_sdk_qor_user_access_wrapper.h"
#import "protocols/qor_sdk_url_provider_wrapper.h"

// The SDK's own objects answering the API protocols.

// A collector that takes every value at once.
@interface QorTestTakingCollector : NSObject <Qor_sdkFlowCollector> {
 @public
  std::vector<int>* ids;
}
@end

@implementation QorTestTakingCollector
- (void)emitValue:(id)value completionHandler:(void (^)(Qor_sdkUnit*, NSError*))completionHandler {
  ids->push_back([(Qor_sdkUser*)value id]);
  completionHandler([Qor_sdkUnit unit], nil);
}
@end

namespace qor::objc::testing {
namespace {

typedef void (^Completion)(id result, NSError* error);

struct Selector {
  const char* name;
  void (^call)(Completion completion);
  std::string journal;
  id value;
};

class SdkApiObjectsTest : public CallableTest {
 protected:
  std::vector<Selector> everySelector() {
    id<Qor_sdkQorAuth> auth = toObjc(std::shared_ptr<QorAuth>(std::make_shared<FakeQorAuth>(b)));
    id<Qor_sdkQorAuthorizedUser> user = toObjc(std::shared_ptr<QorAuthorizedUser>(userApi));
    id<Qor_sdkQorMigration> migration =
        toObjc(std::shared_ptr<QorMigration>(std::make_shared<FakeQorMigration>(b)));
    id<Qor_sdkQorToken> token =
        toObjc(std::shared_ptr<QorToken>(std::make_shared<FakeQorToken>(b)));
    id<Qor_sdkQorTools> tools =
        toObjc(std::shared_ptr<QorTools>(std::make_shared<FakeQorTools>(b)));
    id<Qor_sdkQorUnauthorizedUser> guest =
        toObjc(std::shared_ptr<QorUnauthorizedUser>(std::make_shared<FakeQorUnauthorizedUser>(b)));
    id<Qor_sdkQorUserAccess> access =
        toObjc(std::shared_ptr<QorUserAccess>(std::make_shared<FakeQorUserAccess>(b)));
    Qor_sdkConfigurationMigrationParams* params = migrationParams();
    Qor_sdkConfigurationBaseUrlsParams* urls = baseUrls();
    id unit = [Qor_sdkUnit unit];
    id yes = [Qor_sdkBoolean numberWithBool:YES];
    Qor_sdkQorSdkToken* sdkToken =
        [[[Qor_sdkQorSdkToken alloc] initWithToken:@"token-1"
                                     authorization:@"Bearer token-1"] autorelease];
    return {
        {"authWithAuthenticationCode", keep(^(Completion done) {
           [auth authWithAuthenticationCodeAuthenticationCode:@"c" completionHandler:done];
         }),
         "authWithAuthenticationCode(c)", unit},
        {"authWithClientId", keep(^(Completion done) {
           [auth authWithClientIdWithCompletionHandler:done];
         }),
         "authWithClientId()", unit},
        {"authWithSSOId", keep(^(Completion done) {
           [auth authWithSSOIdSsoId:@"acme" completionHandler:done];
         }),
         "authWithSSOId(acme)",
         [[[Qor_sdkSsoAuthStateSsoUrl alloc] initWithUrl:@"https://idp.example/sso"] autorelease]},
        {"authWithUserId", keep(^(Completion done) {
           [auth authWithUserIdUserId:@"u" password:@"p" completionHandler:done];
         }),
         "authWithUserId(u, p)", unit},
        {"getDefaultUserSetupId", keep(^(Completion done) {
           [user getDefaultUserSetupIdWithCompletionHandler:done];
         }),
         "getDefaultUserSetupId()", [Qor_sdkInt numberWithInt:12]},
        {"getUserId", keep(^(Completion done) {
           [user getUserIdWithCompletionHandler:done];
         }),
         "getUserId()", [Qor_sdkInt numberWithInt:-7]},
        {"isQuestionOptional", keep(^(Completion done) {
           [user isQuestionOptionalWithCompletionHandler:done];
         }),
         "isQuestionOptional()", yes},
        {"logout", keep(^(Completion done) {
           [user logoutWithCompletionHandler:done];
         }),
         "logout()", unit},
        {"refreshUserProfile", keep(^(Completion done) {
           [user refreshUserProfileWithCompletionHandler:done];
         }),
         "refreshUserProfile()", unit},
        {"setCurrentSubscriber", keep(^(Completion done) {
           [user setCurrentSubscriberSubscriberId:-1 completionHandler:done];
         }),
         "setCurrentSubscriber(-1)", unit},
        {"isAuthorized", keep(^(Completion done) {
           [guest isAuthorizedWithCompletionHandler:done];
         }),
         "isAuthorized()", yes},
        {"isAppSettingsEnabled", keep(^(Completion done) {
           [access isAppSettingsEnabledSetting:[Qor_sdkAppSettingParams assetFirstWorkOrderCreation]
                             completionHandler:done];
         }),
         "isAppSettingsEnabled(ASSET_FIRST_WORK_ORDER_CREATION)", yes},
        {"isFeatureEnabled", keep(^(Completion done) {
           [access isFeatureEnabledFeature:[Qor_sdkFeatureParams alerts] completionHandler:done];
         }),
         "isFeatureEnabled(ALERTS)", yes},
        {"isPermissionGranted", keep(^(Completion done) {
           [access isPermissionGrantedPermission:[Qor_sdkUserPermissionParams nteChange]
                               completionHandler:done];
         }),
         "isPermissionGranted(NTE_CHANGE)", yes},
        {"getToken", keep(^(Completion done) {
           [token getTokenWithCompletionHandler:done];
         }),
         "getToken()", sdkToken},
        {"refreshToken", keep(^(Completion done) {
           [token refreshTokenWithCompletionHandler:done];
         }),
         "refreshToken()", sdkToken},
        {"migration", keep(^(Completion done) {
           [migration migrationParams:params completionHandler:done];
         }),
         "migration(JWT_TOKEN, legacy-token, -1)", unit},
        {"setupUrls", keep(^(Completion done) {
           [tools setupUrlsBaseUrls:urls completionHandler:done];
         }),
         "setupUrls(https://a.example, https://d.example)", unit},
    };
  }

  bool awaitCompletions(std::size_t count) {
    const bool arrived = runUntil([&] { return completions.size() >= count; });
    queue.poll();
    return arrived;
  }

  std::shared_ptr<FakeBehaviour> b = std::make_shared<FakeBehaviour>();
  std::shared_ptr<FakeQorAuthorizedUser> userApi = std::make_shared<FakeQorAuthorizedUser>(b);
};

TEST_F(SdkApiObjectsTest, EverySelectorAnswersItsValueOnceInALaterTurn) {
  for (const Selector& s : everySelector()) {
    SCOPED_TRACE(s.name);
    completions.clear();
    b->calls.clear();
    s.call(recordCompletion());
    EXPECT_TRUE(completions.empty()) << "completed inside the call";
    ASSERT_TRUE(awaitCompletions(1));
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_EQ(b->calls, std::vector<std::string>{s.journal});
    id value = completions[0].first.get();
    EXPECT_EQ(completions[0].second.get(), nil);
    EXPECT_TRUE([value isKindOfClass:[s.value class]]) << str(NSStringFromClass([value class]));
    EXPECT_TRUE([value isEqual:s.value]);
  }
}

TEST_F(SdkApiObjectsTest, EveryFailureArrivesAsAnNSErrorHoldingTheFailureObject) {
  const std::exception_ptr record = responseFailure(502, 4, "bad gateway");
  for (const auto& failure : {record, singleFailure(FailureKind::kAuthorizedUserOnly)}) {
    b->failure = failure;
    for (const Selector& s : everySelector()) {
      SCOPED_TRACE(s.name);
      completions.clear();
      s.call(recordCompletion());
      ASSERT_TRUE(awaitCompletions(1));
      ASSERT_EQ(completions.size(), 1u);
      EXPECT_EQ(completions[0].first.get(), nil);
      NSError* error = completions[0].second.get();
      EXPECT_EQ(str([error domain]), str(Qor_sdkErrorDomain));
      EXPECT_EQ([error code], 0);
      Qor_sdkThrowable* object = [[error userInfo] objectForKey:Qor_sdkFailureKey];
      EXPECT_EQ(object, toObjcFailure(failure));
      EXPECT_EQ(str([error localizedDescription]),
                [object message] != nil ? str([object message]) : str([object description]));
    }
  }
}

TEST_F(SdkApiObjectsTest, OneObjectPerCppObjectAndBackToIt) {
  auto api = std::make_shared<FakeQorToken>(b);
  id<Qor_sdkQorToken> first = toObjc(std::shared_ptr<QorToken>(api));
  EXPECT_EQ(toObjc(std::shared_ptr<QorToken>(api)), first);
  EXPECT_NE(toObjc(std::shared_ptr<QorToken>(std::make_shared<FakeQorToken>(b))), first);
  EXPECT_EQ(sdkQorTokenOf(first).get(), api.get());
  EXPECT_EQ(sdkQorTokenOf(@"other"), nullptr);
  EXPECT_TRUE(conformsTo(first, "Qor_sdkQorToken"));
}

TEST_F(SdkApiObjectsTest, CallsFromAnotherThreadAreRefusedAndNilArgumentsFail) {
  id<Qor_sdkQorUserAccess> access =
      toObjc(std::shared_ptr<QorUserAccess>(std::make_shared<FakeQorUserAccess>(b)));
  Completion done = recordCompletion();
  NSString* name = nil;
  std::thread([&] {
    NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
    name = [[raised(^{
      [access isFeatureEnabledFeature:[Qor_sdkFeatureParams badge] completionHandler:done];
    }) name] retain];
    [pool release];
  }).join();
  EXPECT_EQ(str(name), "NSGenericException");
  [name release];
  Qor_sdkFeatureParams* none = nil;
  [access isFeatureEnabledFeature:none completionHandler:done];
  ASSERT_TRUE(awaitCompletions(1));
  NSError* error = completions[0].second.get();
  EXPECT_TRUE([[[error userInfo] objectForKey:Qor_sdkFailureKey]
      isKindOfClass:[Qor_sdkMisuseFailure class]]);
  EXPECT_TRUE(b->calls.empty());
}

TEST_F(SdkApiObjectsTest, StreamSelectorsAnswerStreamObjectsOfTheSdk) {
  userApi->users.push(sampleUser(1));
  id<Qor_sdkQorAuthorizedUser> user = toObjc(std::shared_ptr<QorAuthorizedUser>(userApi));
  id<Qor_sdkFlow> users = [user subscribeUser];
  EXPECT_TRUE(conformsTo(users, "Qor_sdkFlow"));
  EXPECT_FALSE([(id)users isKindOfClass:[Qor_sdkHvFlow class]]);
  EXPECT_TRUE(conformsTo([user subscribeSubsidiaries], "Qor_sdkFlow"));
  std::vector<int> ids;
  QorTestTakingCollector* collector = [[[QorTestTakingCollector alloc] init] autorelease];
  collector->ids = &ids;
  [users collectCollector:collector completionHandler:recordCompletion()];
  EXPECT_TRUE(ids.empty());
  ASSERT_TRUE(runUntil([&] { return ids.size() == 1; }));
  userApi->users.fail(responseFailure(500, 0, "gone"));
  ASSERT_TRUE(awaitCompletions(1));
  EXPECT_EQ(ids, std::vector<int>{1});
  EXPECT_NE(completions[0].second.get(), nil);
}

// An SDK object given to an interactor works like the C++ object itself, failures included.
TEST_F(SdkApiObjectsTest, AnInteractorGivenAnSdkObjectRunsItsCppObject) {
  id<Qor_sdkQorAuthorizedUser> wrapper = toObjc(std::shared_ptr<QorAuthorizedUser>(userApi));
  Qor_sdkQorAuthorizedUserInteractor* user =
      [[[Qor_sdkQorAuthorizedUserInteractor alloc] initWithHvUser:wrapper] autorelease];
  [user getUserIdCallback:record()];
  ASSERT_TRUE(awaitResults(1));
  EXPECT_EQ([[result(0) getOrNull] intValue], -7);
  const auto failure = responseFailure(500, 3, "no");
  b->failure = failure;
  [user logoutCallback:record()];
  ASSERT_TRUE(awaitResults(2));
  EXPECT_EQ(toCppFailure([result(1) exceptionOrNull]), failure);
  userApi->users.push(sampleUser(8));
  std::vector<int> ids;
  std::vector<int>* idsAt = &ids;
  id<Qor_sdkCloseable> watch = [[user subscribeUser] watchBlock:keep(^(Qor_sdkUser* value) {
                                                       idsAt->push_back([value id]);
                                                     })];
  ASSERT_TRUE(runUntil([&] { return ids.size() == 1; }));
  [watch close];
  ASSERT_TRUE(runUntil([&] { return userApi->users.collections() == 0; }));
}

TEST_F(SdkApiObjectsTest, TheUrlProviderAnswersEveryUrlAtOnce) {
  id<Qor_sdkUrlProvider> urls =
      toObjc(std::shared_ptr<UrlProvider>(std::make_shared<FakeUrlProvider>()));
  const std::pair<SEL, const char*> single[] = {
      {@selector(provideDashboardSettings), "provideDashboardSettings"},
      {@selector(provideDashboardUserSettings), "provideDashboardUserSettings"},
      {@selector(provideFeatures), "provideFeatures"},
      {@selector(provideRefreshJwtToken), "provideRefreshJwtToken"},
      {@selector(provideRefreshToken), "provideRefreshToken"},
      {@selector(provideRequestSetup), "provideRequestSetup"},
      {@selector(provideRetrieveAccessToken), "provideRetrieveAccessToken"},
      {@selector(provideRetrieveJwtToken), "provideRetrieveJwtToken"},
      {@selector(provideSso), "provideSso"},
      {@selector(provideSsoClientRegistration), "provideSsoClientRegistration"},
      {@selector(provideStoreListForSubscriber), "provideStoreListForSubscriber"},
      {@selector(provideSubsidiaries), "provideSubsidiaries"},
      {@selector(provideUserPermissions), "provideUserPermissions"},
      {@selector(provideUserProfile), "provideUserProfile"},
  };
  for (const auto& [selector, name] : single) {
    EXPECT_EQ(str([(id)urls performSelector:selector]),
              std::string("https://base.example/") + name);
  }
  EXPECT_TRUE([[urls provideAuthorizationUrls]
      isEqual:(@[ @"https://base.example/signed-1", @"https://base.example/signed-2" ])]);
  EXPECT_TRUE([[urls provideUnAuthorizationUrls]
      isEqual:(@[ @"https://base.example/open-1", @"https://base.example/open-2" ])]);
  // The text of the SDK's one kind of URL provider, which is all it wraps.
  char hash[16];
  std::snprintf(hash, sizeof hash, "%x", static_cast<unsigned>([(id)urls hash]));
  EXPECT_EQ(str([(id)urls description]),
            std::string("com.halvane.qorsdk.data.core.providers.UrlProviderImpl@") + hash);
}

}  // namespace
}  // namespace qor::objc::testing
