// A C++ host uses the SDK through the facade only, against the loopback fake of the service:
// every API object, real libcurl, real SQLite and the file stores under a temporary $HOME.
#include <gtest/gtest.h>

#include <string>

#include "qor/api/exceptions/user_feature_exception.h"
#include "qor/api/features/migration/configuration_migration_params.h"
#include "sdk/fake_service_host.h"

namespace qor::sdk_testing {
namespace {

using runtime::testing::Collector;

using FacadeEndToEnd = FakeServiceHost;

TEST_F(FacadeEndToEnd, AHostUsesEveryApiObjectThroughTheFacade) {
  auto sdk = startHostSdk();
  run(sdk->provideTools()->setupUrls(baseUrls()));
  EXPECT_FALSE(run(sdk->provideUnauthorizedUser()->isAuthorized()));

  // A universal user signs in and acts for the first of its subsidiaries.
  auto user = sdk->provideAuthorizedUser();
  Collector<User> users(queue, user->subscribeUser());
  run(sdk->provideAuth()->authWithUserId("ann", kPassword));
  EXPECT_TRUE(run(sdk->provideUnauthorizedUser()->isAuthorized()));
  ASSERT_TRUE(waitForProfile(users, "Ann North"));
  EXPECT_EQ(users.values.back().subscriberId, kNorthId);
  EXPECT_EQ(run(user->getUserId()), kNorthUserId);

  auto access = sdk->provideUserAccess();
  EXPECT_TRUE(run(access->isFeatureEnabled(FeatureParams::UNIVERSAL)));
  EXPECT_TRUE(run(access->isFeatureEnabled(FeatureParams::PROPOSALS)));
  EXPECT_TRUE(run(access->isPermissionGranted(UserPermissionParams::SITE_AUDIT)));

  // The subscriber switch reloads the other subsidiary's profile and access rights.
  run(user->setCurrentSubscriber(kSouthId));
  ASSERT_TRUE(waitForProfile(users, "Ann South"));
  EXPECT_EQ(run(user->getUserId()), kSouthUserId);
  EXPECT_FALSE(run(access->isFeatureEnabled(FeatureParams::PROPOSALS)));
  EXPECT_FALSE(run(access->isPermissionGranted(UserPermissionParams::SITE_AUDIT)));
  EXPECT_TRUE(run(access->isFeatureEnabled(FeatureParams::UNIVERSAL)));

  // Expired tokens are renewed on their own, and the profile refresh stays with the subsidiary.
  auto token = sdk->provideToken();
  const auto beforeExpiry = run(token->getToken());
  service.expireAccessTokens();
  run(user->refreshUserProfile());
  EXPECT_GE(service.requestCount(fake::Endpoint::kJwtRefresh), 1);
  EXPECT_EQ(run(user->getUserId()), kSouthUserId);
  const auto renewed = run(token->getToken());
  EXPECT_NE(renewed.token, beforeExpiry.token);

  // The host's own refresh.
  const auto refreshed = run(token->refreshToken());
  EXPECT_NE(refreshed.token, renewed.token);
  EXPECT_EQ(run(sdk->provideToken()->getToken()), refreshed);

  run(user->logout());
  EXPECT_FALSE(run(sdk->provideUnauthorizedUser()->isAuthorized()));
  EXPECT_THROW(run(user->getUserId()), UserFeatureException::AuthorizedUserOnlyException);

  // Tokens of a login the host made itself: the account loads as after a sign-in.
  const auto issued = service.issueTokens(kUserId, fake::TokenKind::kJwt);
  run(sdk->provideMigration()->migration({MigrationTokenTypeParams::JWT_TOKEN, issued.accessToken,
                                          issued.tokenType, issued.refreshToken, kSouthId}));
  EXPECT_TRUE(run(sdk->provideUnauthorizedUser()->isAuthorized()));
  ASSERT_TRUE(waitForProfile(users, "Ann South"));
  EXPECT_EQ(run(user->getUserId()), kSouthUserId);
}

}  // namespace
}  // namespace qor::sdk_testing
