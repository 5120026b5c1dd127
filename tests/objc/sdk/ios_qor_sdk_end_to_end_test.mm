#import <Foundation/Foundation.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "integration/sdk/unreachable_ports.h"
#import "objc/sdk/sdk_host_test.h"
#import "objc/support/objc_test.h"

// A host of the SDK through Qor_sdkIosQorSdk only, against the loopback fake of the service:
// every interactor selector, with its results and its failures, each answered exactly once and
// never inside the call; streams following the cached rows.

namespace qor::objc::testing {
namespace {

using IosQorSdkEndToEnd = SdkHostTest;

// The values a watch received, and the watch. Blocks copy the C++ objects they capture: they
// capture a pointer to it.
struct Watched {
  std::vector<ObjcRef> values;
  ObjcRef closeable;

  id last() const { return values.empty() ? nil : values.back().get(); }
  void close() { [static_cast<id<Qor_sdkCloseable>>(closeable.get()) close]; }
};

void watch(Qor_sdkHvFlow* flow, Watched* into) {
  into->closeable = ObjcRef([flow watchBlock:^(id value) {
    into->values.push_back(ObjcRef(value));
  }]);
}

std::string fullNameOf(id user) { return str([static_cast<Qor_sdkUser*>(user) fullName]); }

// "North*, South" for a list of subscribers, the current one starred.
std::string subscribersText(id list) {
  std::string text;
  for (Qor_sdkSubscriber* s in static_cast<NSArray*>(list)) {
    if (!text.empty()) text += ", ";
    text += str([s name]) + ([s isCurrent] ? "*" : "");
  }
  return text;
}

bool isUnit(id value) { return value == [Qor_sdkUnit unit]; }

int32_t intOf(id value) {
  EXPECT_TRUE([value isKindOfClass:[Qor_sdkInt class]]) << str(NSStringFromClass([value class]));
  return [value intValue];
}

bool boolOf(id value) {
  EXPECT_TRUE([value isKindOfClass:[Qor_sdkBoolean class]])
      << str(NSStringFromClass([value class]));
  return [value boolValue] == YES;
}

TEST_F(IosQorSdkEndToEnd, EverySelectorAnswersWithItsValueOrItsFailure) {
  Qor_sdkIosQorSdk* sdk = startSdk();
  Qor_sdkQorToolsInteractor* tools = [sdk provideToolsInteractor];
  Qor_sdkQorUnauthorizedUserInteractor* guest = [sdk provideUnauthorizedUserInteractor];
  Qor_sdkQorAuthInteractor* auth = [sdk provideAuthInteractor];
  Qor_sdkQorAuthorizedUserInteractor* user = [sdk provideAuthorizedUserInteractor];
  Qor_sdkQorUserAccessInteractor* access = [sdk provideUserAccessInteractor];
  Qor_sdkQorTokenInteractor* token = [sdk provideTokenInteractor];
  Qor_sdkQorMigrationInteractor* migration = [sdk provideMigrationInteractor];
  Qor_sdkConfigurationBaseUrlsParams* urls = serviceUrls();
  NSString* password = [NSString stringWithUTF8String:kPassword];

  EXPECT_TRUE(isUnit(valueOf(answerOf(^(ResultCallback cb) {
    [tools setupUrlsBaseUrls:urls callback:cb];
  }))));
  EXPECT_FALSE(boolOf(valueOf(answerOf(^(ResultCallback cb) {
    [guest isAuthorizedCallback:cb];
  }))));

  // Before any sign-in: the user's guard, and the sign-in's own check of its parameters.
  EXPECT_TRUE([failureOf(answerOf(^(ResultCallback cb) {
    [user getUserIdCallback:cb];
  })) isKindOfClass:[Qor_sdkUserFeatureExceptionAuthorizedUserOnlyException class]]);
  EXPECT_TRUE([failureOf(answerOf(^(ResultCallback cb) {
    [auth authWithUserIdUserId:@"" password:password callback:cb];
  })) isKindOfClass:[Qor_sdkValidationParamsExceptionEmptyParamsException class]]);

  // The streams, watched before the sign-in, follow the cache from then on.
  Watched users, subsidiaries;
  Watched *u = &users, *subs = &subsidiaries;
  watch([user subscribeUser], &users);
  watch([user subscribeSubsidiaries], &subsidiaries);

  EXPECT_TRUE(isUnit(valueOf(answerOf(^(ResultCallback cb) {
    [auth authWithUserIdUserId:@"ann" password:password callback:cb];
  }))));
  ASSERT_TRUE(runMainQueueUntil(^BOOL {
    return fullNameOf(u->last()) == "Ann North" && subscribersText(subs->last()) == "North*, South";
  }));
  EXPECT_TRUE(boolOf(valueOf(answerOf(^(ResultCallback cb) {
    [guest isAuthorizedCallback:cb];
  }))));
  EXPECT_EQ(intOf(valueOf(answerOf(^(ResultCallback cb) {
              [user getUserIdCallback:cb];
            }))),
            kNorthUserId);
  EXPECT_EQ(intOf(valueOf(answerOf(^(ResultCallback cb) {
              [user getDefaultUserSetupIdCallback:cb];
            }))),
            5);
  EXPECT_TRUE(boolOf(valueOf(answerOf(^(ResultCallback cb) {
    [user isQuestionOptionalCallback:cb];
  }))));
  EXPECT_TRUE(boolOf(valueOf(answerOf(^(ResultCallback cb) {
    [access isFeatureEnabledFeature:[Qor_sdkFeatureParams proposals] callback:cb];
  }))));
  EXPECT_TRUE(boolOf(valueOf(answerOf(^(ResultCallback cb) {
    [access isPermissionGrantedPermission:[Qor_sdkUserPermissionParams siteAudit] callback:cb];
  }))));
  EXPECT_TRUE(boolOf(valueOf(answerOf(^(ResultCallback cb) {
    [access isAppSettingsEnabledSetting:[Qor_sdkAppSettingParams assetFirstWorkOrderCreation]
                               callback:cb];
  }))));

  // The subscriber switch changes the cached rows: both streams show the other subsidiary.
  EXPECT_TRUE(isUnit(valueOf(answerOf(^(ResultCallback cb) {
    [user setCurrentSubscriberSubscriberId:kSouthId callback:cb];
  }))));
  ASSERT_TRUE(runMainQueueUntil(^BOOL {
    return fullNameOf(u->last()) == "Ann South" && subscribersText(subs->last()) == "North, South*";
  }));
  EXPECT_FALSE(boolOf(valueOf(answerOf(^(ResultCallback cb) {
    [access isFeatureEnabledFeature:[Qor_sdkFeatureParams proposals] callback:cb];
  }))));

  // An expired token is renewed once on the way; the profile reloads.
  Qor_sdkQorSdkToken* before = valueOf(answerOf(^(ResultCallback cb) {
    [token getTokenCallback:cb];
  }));
  ASSERT_TRUE([before isKindOfClass:[Qor_sdkQorSdkToken class]]);
  EXPECT_EQ(str([before description]).find(str([before token])), std::string::npos)
      << "the text form shows the token";
  service.expireAccessTokens();
  service.clearRequests();
  EXPECT_TRUE(isUnit(valueOf(answerOf(^(ResultCallback cb) {
    [user refreshUserProfileCallback:cb];
  }))));
  EXPECT_EQ(service.requestCount(fake::Endpoint::kJwtRefresh), 1);
  Qor_sdkQorSdkToken* renewed = valueOf(answerOf(^(ResultCallback cb) {
    [token getTokenCallback:cb];
  }));
  EXPECT_FALSE([[renewed token] isEqual:[before token]]);
  Qor_sdkQorSdkToken* refreshed = valueOf(answerOf(^(ResultCallback cb) {
    [token refreshTokenCallback:cb];
  }));
  ASSERT_TRUE([refreshed isKindOfClass:[Qor_sdkQorSdkToken class]]);
  EXPECT_FALSE([[refreshed token] isEqual:[renewed token]]);

  // The other sign-ins: an SSO lookup, a plain user's authorization code, and a client identity
  // the service does not know.
  service.addSsoProvider("acme", "https://idp.acme.test/sign-in");
  id state = valueOf(answerOf(^(ResultCallback cb) {
    [auth authWithSSOIdSsoId:@"acme" callback:cb];
  }));
  ASSERT_TRUE([state isKindOfClass:[Qor_sdkSsoAuthStateSsoUrl class]]);
  EXPECT_EQ(str([static_cast<Qor_sdkSsoAuthStateSsoUrl*>(state) url]),
            "https://idp.acme.test/sign-in");
  service.addAuthorizationCode("code-1", kPlainUserId);
  EXPECT_TRUE(isUnit(valueOf(answerOf(^(ResultCallback cb) {
    [auth authWithAuthenticationCodeAuthenticationCode:@"code-1" callback:cb];
  }))));
  EXPECT_TRUE([failureOf(answerOf(^(ResultCallback cb) {
    [auth authWithClientIdCallback:cb];
  })) isKindOfClass:[Qor_sdkSdkException class]]);

  EXPECT_TRUE(isUnit(valueOf(answerOf(^(ResultCallback cb) {
    [user logoutCallback:cb];
  }))));
  EXPECT_FALSE(boolOf(valueOf(answerOf(^(ResultCallback cb) {
    [guest isAuthorizedCallback:cb];
  }))));

  // Tokens of a login the host made itself sign the user in again.
  const auto issued = service.issueTokens(kUserId, fake::TokenKind::kJwt);
  Qor_sdkConfigurationMigrationParams* params = migrationOf(issued, kNorthId);
  EXPECT_TRUE(isUnit(valueOf(answerOf(^(ResultCallback cb) {
    [migration migrationParams:params callback:cb];
  }))));
  EXPECT_TRUE(boolOf(valueOf(answerOf(^(ResultCallback cb) {
    [guest isAuthorizedCallback:cb];
  }))));
  users.close();
  subsidiaries.close();
}

TEST_F(IosQorSdkEndToEnd, AClosedWatchGetsNothingWhileAnotherFollowsTheRows) {
  Qor_sdkIosQorSdk* sdk = startSdk();
  Qor_sdkConfigurationBaseUrlsParams* urls = serviceUrls();
  NSString* password = [NSString stringWithUTF8String:kPassword];
  ASSERT_TRUE(isUnit(valueOf(answerOf(^(ResultCallback cb) {
    [[sdk provideToolsInteractor] setupUrlsBaseUrls:urls callback:cb];
  }))));
  ASSERT_TRUE(isUnit(valueOf(answerOf(^(ResultCallback cb) {
    [[sdk provideAuthInteractor] authWithUserIdUserId:@"ann" password:password callback:cb];
  }))));

  // The stream outlives the interactor that returned it.
  Qor_sdkHvFlow* stream = [[sdk provideAuthorizedUserInteractor] subscribeUser];
  Watched closed, open;
  Watched *c = &closed, *o = &open;
  watch(stream, &closed);
  watch(stream, &open);
  ASSERT_TRUE(runMainQueueUntil(^BOOL {
    return fullNameOf(c->last()) == "Ann North" && fullNameOf(o->last()) == "Ann North";
  }));
  closed.close();
  closed.close();  // idempotent
  const size_t seen = closed.values.size();

  ASSERT_TRUE(isUnit(valueOf(answerOf(^(ResultCallback cb) {
    [[sdk provideAuthorizedUserInteractor] setCurrentSubscriberSubscriberId:kSouthId callback:cb];
  }))));
  ASSERT_TRUE(runMainQueueUntil(^BOOL {
    return fullNameOf(o->last()) == "Ann South";
  }));
  Qor_sdkRunMainQueueFor(0);
  EXPECT_EQ(closed.values.size(), seen);
  open.close();
}

TEST_F(IosQorSdkEndToEnd, TwoStartUpObjectsShareTheDatabase) {
  Qor_sdkIosQorSdk* first = startSdk();
  Qor_sdkIosQorSdk* second = startSdk();
  Qor_sdkConfigurationBaseUrlsParams* urls = serviceUrls();
  NSString* password = [NSString stringWithUTF8String:kPassword];
  Watched users;
  Watched* u = &users;
  watch([[second provideAuthorizedUserInteractor] subscribeUser], &users);

  ASSERT_TRUE(isUnit(valueOf(answerOf(^(ResultCallback cb) {
    [[first provideToolsInteractor] setupUrlsBaseUrls:urls callback:cb];
  }))));
  ASSERT_TRUE(isUnit(valueOf(answerOf(^(ResultCallback cb) {
    [[first provideAuthInteractor] authWithUserIdUserId:@"ann" password:password callback:cb];
  }))));
  // The write through the first object reaches the second one's live query.
  EXPECT_TRUE(runMainQueueUntil(^BOOL {
    return fullNameOf(u->last()) == "Ann North";
  }));
  users.close();
}

TEST_F(IosQorSdkEndToEnd, ARefusedConnectionFailsWithUnknownException) {
  ::qor::testing::UnreachablePort refusing(::qor::testing::UnreachablePort::Kind::kRefusing);
  Qor_sdkIosQorSdk* sdk = startSdk();
  Qor_sdkConfigurationBaseUrlsParams* urls = urlsAt(refusing.baseUrl());
  NSString* password = [NSString stringWithUTF8String:kPassword];
  ASSERT_TRUE(isUnit(valueOf(answerOf(^(ResultCallback cb) {
    [[sdk provideToolsInteractor] setupUrlsBaseUrls:urls callback:cb];
  }))));
  Qor_sdkThrowable* failure = failureOf(answerOf(^(ResultCallback cb) {
    [[sdk provideAuthInteractor] authWithUserIdUserId:@"ann" password:password callback:cb];
  }));
  EXPECT_TRUE([failure isKindOfClass:[Qor_sdkSdkExceptionUnknownException class]])
      << str([failure description]);
  EXPECT_FALSE(boolOf(valueOf(answerOf(^(ResultCallback cb) {
    [[sdk provideUnauthorizedUserInteractor] isAuthorizedCallback:cb];
  }))));
}

}  // namespace
}  // namespace qor::objc::testing
