// The signed-in user end to end: profile refresh, subscriber switch, access checks, the host's
// token refresh and logout, and the account lock between overlapping account operations.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "integration/sdk/sdk_fixture.h"
#include "qor/api/exceptions/sdk_exception.h"
#include "qor/api/exceptions/user_feature_exception.h"

namespace qor::testing {
namespace {

using fake::Endpoint;
using fake::Fault;
using Subsidiaries = std::vector<std::pair<int32_t, bool>>;

// One question of the host and the answer the scenario's data give.
struct AccessCheck {
  const char* name;
  std::function<asio::awaitable<bool>(QorUserAccess&)> ask;
  bool expected;
};

AccessCheck feature(const char* name, FeatureParams f, bool expected) {
  return {name, [f](QorUserAccess& a) { return a.isFeatureEnabled(f); }, expected};
}
AccessCheck permission(const char* name, UserPermissionParams p, bool expected) {
  return {name, [p](QorUserAccess& a) { return a.isPermissionGranted(p); }, expected};
}
AccessCheck appSetting(const char* name, AppSettingParams s, bool expected) {
  return {name, [s](QorUserAccess& a) { return a.isAppSettingsEnabled(s); }, expected};
}

class SignedIn : public SdkTest {
 protected:
  // Asks every check and compares with its expected answer; none may reach the service.
  void expectAnswers(const std::vector<AccessCheck>& checks) {
    const auto sent = service_.requests().size();
    auto access = sdk_->userAccess();
    for (const auto& check : checks) {
      EXPECT_EQ(run(check.ask(*access)), check.expected) << check.name;
    }
    EXPECT_EQ(service_.requests().size(), sent) << "an access check called the service";
  }
};

TEST_F(SignedIn, AccessChecksOfAPlainUserAnswerFromTheCache) {
  signInPlain();
  expectAnswers({
      feature("UNIVERSAL", FeatureParams::UNIVERSAL, false),
      feature("DASHBOARD", FeatureParams::DASHBOARD, false),
      feature("PROPOSALS", FeatureParams::PROPOSALS, true),
      feature("ALERTS", FeatureParams::ALERTS, true),
      feature("SEND_AUDIT", FeatureParams::SEND_AUDIT, true),
      feature("INVENTORY_MANAGEMENT", FeatureParams::INVENTORY_MANAGEMENT, false),
      feature("POWER_USER_LIGHT", FeatureParams::POWER_USER_LIGHT, true),
      feature("EULA_SIGN_OFF", FeatureParams::EULA_SIGN_OFF, true),
      feature("BADGE", FeatureParams::BADGE, false),
      feature("PROPOSALS_FUNCTIONALITY", FeatureParams::PROPOSALS_FUNCTIONALITY, true),
      feature("EULA_LOGIN", FeatureParams::EULA_LOGIN, false),
      permission("WORK_ORDER_CHANGE", UserPermissionParams::WORK_ORDER_CHANGE, true),
      permission("MASK_MONEY", UserPermissionParams::MASK_MONEY, false),
      permission("SITE_AUDIT", UserPermissionParams::SITE_AUDIT, true),
      permission("PROPOSAL_PROCESS", UserPermissionParams::PROPOSAL_PROCESS, false),
      appSetting("ASSET_FIRST", AppSettingParams::ASSET_FIRST_WORK_ORDER_CREATION, true),
  });
}

TEST_F(SignedIn, AccessChecksOfAUniversalUserAnswerForItsSubsidiary) {
  signInUniversal();
  expectAnswers({
      feature("UNIVERSAL", FeatureParams::UNIVERSAL, true),
      feature("DASHBOARD", FeatureParams::DASHBOARD, true),
      feature("INVENTORY_MANAGEMENT", FeatureParams::INVENTORY_MANAGEMENT, true),
      feature("PROPOSALS", FeatureParams::PROPOSALS, false),
      permission("SITE_AUDIT", UserPermissionParams::SITE_AUDIT, false),
      appSetting("ASSET_FIRST", AppSettingParams::ASSET_FIRST_WORK_ORDER_CREATION, false),
  });
}

TEST_F(SignedIn, GuardedOperationsRefuseWhileNobodyIsSignedIn) {
  auto user = sdk_->authorizedUser();
  auto access = sdk_->userAccess();
  std::vector<std::exception_ptr> failures{
      failureOf(user->refreshUserProfile()),
      failureOf(user->setCurrentSubscriber(10)),
      failureOf(user->getUserId()),
      failureOf(user->getDefaultUserSetupId()),
      failureOf(access->isFeatureEnabled(FeatureParams::PROPOSALS)),
      failureOf(access->isPermissionGranted(UserPermissionParams::MASK_MONEY)),
      failureOf(access->isAppSettingsEnabled(AppSettingParams::ASSET_FIRST_WORK_ORDER_CREATION))};
  for (const auto& failure : failures) {
    EXPECT_TRUE(failureAs<UserFeatureException::AuthorizedUserOnlyException>(failure))
        << describe(failure);
  }
  EXPECT_TRUE(service_.requests().empty());
}

TEST_F(SignedIn, RefreshOfAPlainAccountReloadsItAfterItsTokensExpired) {
  signInPlain();
  service_.setSingleUseRefreshTokens(true);
  service_.expireAccessTokens();
  service_.clearRequests();
  const auto before = storedState();

  run(sdk_->authorizedUser()->refreshUserProfile());

  const auto after = storedState();
  EXPECT_TRUE(after.isAuthorized);
  EXPECT_EQ(after.cachedUserId, kPlainUserId);
  ASSERT_TRUE(after.tokens && before.tokens);
  EXPECT_NE(after.tokens->currentUserToken, before.tokens->currentUserToken);
  EXPECT_GE(service_.requestCount(Endpoint::kJwtRefresh), 1);
  EXPECT_EQ(service_.requestCount(Endpoint::kRequestSetup), 1);
}

// A universal account's refresh swaps back to the parent's tokens, whose refresh token then is
// also the current one. With single-use refresh tokens, renewing it must renew both slots, or
// the switch at the end of the refresh, and every later one, asks with a spent refresh token.
TEST_F(SignedIn, UniversalAccountKeepsWorkingAfterRefreshesWithSingleUseRefreshTokens) {
  signInUniversal();
  service_.setSingleUseRefreshTokens(true);
  service_.expireAccessTokens();
  auto user = sdk_->authorizedUser();

  run(user->refreshUserProfile());
  auto state = storedState();
  EXPECT_TRUE(state.isAuthorized);
  EXPECT_EQ(state.cachedUserId, kFirstChildUserId);
  EXPECT_EQ(state.currentSubscriberId, std::to_string(kFirstSubsidiary));
  EXPECT_GE(service_.requestCount(Endpoint::kJwtRefresh), 1);

  run(user->setCurrentSubscriber(kSecondSubsidiary));
  EXPECT_EQ(storedState().cachedUserId, kSecondChildUserId);

  service_.expireAccessTokens();
  run(user->refreshUserProfile());
  state = storedState();
  EXPECT_TRUE(state.isAuthorized);
  EXPECT_EQ(state.cachedUserId, kSecondChildUserId);
  EXPECT_EQ(state.subsidiaries,
            (Subsidiaries{{kFirstSubsidiary, false}, {kSecondSubsidiary, true}}));
}

TEST_F(SignedIn, SubscriberSwitchLoadsTheSubsidiaryUnderItsOwnToken) {
  signInUniversal();
  const auto before = storedState();
  service_.clearRequests();

  run(sdk_->authorizedUser()->setCurrentSubscriber(kSecondSubsidiary));

  const auto after = storedState();
  ASSERT_TRUE(after.tokens && before.tokens);
  EXPECT_EQ(after.tokens->localTokenType, AccessTokenType::JWT_CHILD_SUBSCRIBER);
  EXPECT_NE(after.tokens->currentUserToken, before.tokens->currentUserToken);
  // The universal user's own tokens stay the parent, not the first subsidiary's.
  EXPECT_EQ(after.tokens->parentUserToken, before.tokens->parentUserToken);
  EXPECT_EQ(after.currentSubscriberId, std::to_string(kSecondSubsidiary));
  EXPECT_EQ(after.cachedUserId, kSecondChildUserId);
  EXPECT_EQ(after.subsidiaries,
            (Subsidiaries{{kFirstSubsidiary, false}, {kSecondSubsidiary, true}}));
  EXPECT_TRUE(run(sdk_->userAccess()->isFeatureEnabled(FeatureParams::BADGE_SCANNING)));
  // Token and first wave; the second subsidiary's user has no setup, so no second wave.
  EXPECT_EQ(service_.requestCount(Endpoint::kChildSubscriberToken), 1);
  EXPECT_EQ(service_.requestCount(Endpoint::kUserProfile), 1);
  EXPECT_EQ(service_.requestCount(Endpoint::kFeedbackSetup), 0);
}

TEST_F(SignedIn, SubscriberSwitchOfAPlainAccountIsRefusedWithoutARequest) {
  signInPlain();
  service_.clearRequests();
  auto failure = failureOf(sdk_->authorizedUser()->setCurrentSubscriber(kSecondSubsidiary));
  EXPECT_TRUE(failureAs<UserFeatureException::UniversalUserOnlyException>(failure))
      << describe(failure);
  EXPECT_TRUE(service_.requests().empty());
  EXPECT_EQ(storedState().cachedUserId, kPlainUserId);
}

enum class SignedInBy { kClientId, kUserId, kUniversalUserId, kImportedJwt };
enum class ParentAfter { kEmpty, kKept, kRenewed };

struct HostRefreshCase {
  const char* name;
  SignedInBy signedInBy;
  Endpoint refreshEndpoint;
  ParentAfter parent;
  friend void PrintTo(const HostRefreshCase& c, std::ostream* os) { *os << c.name; }
};

class HostTokenRefresh : public SignedIn, public ::testing::WithParamInterface<HostRefreshCase> {
 protected:
  void signIn(SignedInBy by) {
    switch (by) {
      case SignedInBy::kClientId:
        device_->platformDeviceId = "vendor-id";
        service_.addClientIdentity("vendor-id", kPlainUserId);
        return run(sdk_->auth()->authWithClientId());
      case SignedInBy::kUserId:
        return signInPlain();
      case SignedInBy::kUniversalUserId:
        return signInUniversal();
      case SignedInBy::kImportedJwt: {
        auto jwt = service_.issueTokens(kPlainUserId, fake::TokenKind::kJwt);
        return run(
            sdk_->migration()->migration({MigrationTokenTypeParams::JWT_TOKEN, jwt.accessToken,
                                          jwt.tokenType, jwt.refreshToken, -1}));
      }
    }
  }
};

// The host's refresh renews the current tokens by the record's kind and answers the renewed
// values. The parent slot: a bearer record has none, a renewed JWT record loses it, a child
// subscriber keeps its signer's, and a record whose slots share the spent refresh token (an
// imported JWT) takes the renewed tokens in both. Afterwards the account still works with
// single-use refresh tokens, a switch whose parent token needs renewing included.
TEST_P(HostTokenRefresh, AnswersTheRenewedTokens) {
  const auto& c = GetParam();
  signIn(c.signedInBy);
  service_.setSingleUseRefreshTokens(true);
  service_.expireAccessTokens();
  service_.clearRequests();
  const auto before = storedState();

  auto token = run(sdk_->token()->refreshToken());

  const auto after = storedState();
  ASSERT_TRUE(after.tokens && before.tokens);
  EXPECT_EQ(service_.requestCount(c.refreshEndpoint), 1);
  EXPECT_NE(after.tokens->currentUserToken, before.tokens->currentUserToken);
  EXPECT_EQ(after.tokens->localTokenType, before.tokens->localTokenType);
  switch (c.parent) {
    case ParentAfter::kEmpty:
      EXPECT_EQ(after.tokens->parentUserToken, "");
      EXPECT_EQ(after.tokens->parentUserRefreshToken, "");
      break;
    case ParentAfter::kKept:
      EXPECT_EQ(after.tokens->parentUserToken, before.tokens->parentUserToken);
      EXPECT_EQ(after.tokens->parentUserRefreshToken, before.tokens->parentUserRefreshToken);
      break;
    case ParentAfter::kRenewed:
      EXPECT_EQ(after.tokens->parentUserToken, after.tokens->currentUserToken);
      EXPECT_EQ(after.tokens->parentUserRefreshToken, after.tokens->currentUserRefreshToken);
      break;
  }
  EXPECT_EQ(token.token, after.tokens->currentUserRefreshToken);
  EXPECT_EQ(token.authorization, "Bearer " + after.tokens->currentUserToken);
  EXPECT_EQ(run(sdk_->token()->getToken()), token);

  auto user = sdk_->authorizedUser();
  if (c.signedInBy == SignedInBy::kUniversalUserId) {
    run(user->setCurrentSubscriber(kSecondSubsidiary));
    EXPECT_EQ(storedState().cachedUserId, kSecondChildUserId);
  } else {
    run(user->refreshUserProfile());
    EXPECT_EQ(storedState().cachedUserId, kPlainUserId);
  }
  EXPECT_TRUE(storedState().isAuthorized);
}

INSTANTIATE_TEST_SUITE_P(
    ByTokenKind, HostTokenRefresh,
    ::testing::Values(HostRefreshCase{"Bearer", SignedInBy::kClientId, Endpoint::kOauthRefresh,
                                      ParentAfter::kEmpty},
                      HostRefreshCase{"Jwt", SignedInBy::kUserId, Endpoint::kJwtRefresh,
                                      ParentAfter::kEmpty},
                      HostRefreshCase{"ChildSubscriber", SignedInBy::kUniversalUserId,
                                      Endpoint::kJwtRefresh, ParentAfter::kKept},
                      HostRefreshCase{"ImportedJwt", SignedInBy::kImportedJwt,
                                      Endpoint::kJwtRefresh, ParentAfter::kRenewed}),
    [](const auto& info) { return std::string(info.param.name); });

// The host's refresh request is the refresh step's own kind: a rejection of it is final and is
// never answered by another refresh and a repeat carrying the spent refresh token.
TEST_F(SignedIn, HostTokenRefreshRejectedIsNotRepeated) {
  signInPlain();
  service_.setSingleUseRefreshTokens(true);
  service_.injectFault(Endpoint::kJwtRefresh,
                       Fault::errorDocument(401, "504", "The refresh token is not accepted."), 1);
  const auto before = storedState();

  auto failure = failureOf(sdk_->token()->refreshToken());

  EXPECT_TRUE(failureAs<SdkException::NetworkException::Unauthorized>(failure))
      << describe(failure);
  EXPECT_EQ(service_.requestCount(Endpoint::kJwtRefresh), 1);
  EXPECT_EQ(storedState(), before);
  EXPECT_FALSE(sdk_->tokenRefreshLock().isLocked());
  // The refresh token was not spent: the next refresh succeeds.
  run(sdk_->token()->refreshToken());
  EXPECT_NE(storedState().tokens->currentUserToken, before.tokens->currentUserToken);
}

TEST_F(SignedIn, LogoutForgetsTheAccountAndKeepsDeviceAndUrls) {
  signInUniversal();
  auto user = sdk_->authorizedUser();
  run(user->logout());

  expectSignedOutAndEmpty();
  EXPECT_EQ(sdk_->authSettings().currentSubscriberId(), std::to_string(kFirstSubsidiary));
  auto failure = failureOf(user->getUserId());
  EXPECT_TRUE(failureAs<UserFeatureException::AuthorizedUserOnlyException>(failure))
      << describe(failure);
  // The base URLs survive: a new sign-in needs no setup.
  signInPlain();
  EXPECT_EQ(run(user->getUserId()), kPlainUserId);
}

// Account operations run one at a time in arrival order: a logout asked for during a refresh
// runs after it, so nothing the refresh saves survives the logout.
TEST_F(SignedIn, LogoutDuringARefreshEndsSignedOut) {
  signInUniversal();
  auto user = sdk_->authorizedUser();
  auto refresh = start(user->refreshUserProfile());
  auto logout = start(user->logout());
  ASSERT_TRUE(wait(*refresh) && wait(*logout));
  refresh->rethrow();
  logout->rethrow();
  expectSignedOutAndEmpty();
}

// Two switches asked for at once: the later one wins whole, its token with its profile.
TEST_F(SignedIn, OverlappingSwitchesEndWithTheLaterOneWhole) {
  signInUniversal();
  auto user = sdk_->authorizedUser();
  auto toSecond = start(user->setCurrentSubscriber(kSecondSubsidiary));
  auto toFirst = start(user->setCurrentSubscriber(kFirstSubsidiary));
  ASSERT_TRUE(wait(*toSecond) && wait(*toFirst));
  toSecond->rethrow();
  toFirst->rethrow();

  auto state = storedState();
  EXPECT_EQ(state.currentSubscriberId, std::to_string(kFirstSubsidiary));
  EXPECT_EQ(state.cachedUserId, kFirstChildUserId);
  EXPECT_EQ(state.subsidiaries,
            (Subsidiaries{{kFirstSubsidiary, true}, {kSecondSubsidiary, false}}));
  EXPECT_TRUE(run(sdk_->userAccess()->isFeatureEnabled(FeatureParams::INVENTORY_MANAGEMENT)));
  // The stored child token is the first subsidiary's: a reload under it gets user 110 again.
  run(user->refreshUserProfile());
  EXPECT_EQ(storedState().cachedUserId, kFirstChildUserId);
}

}  // namespace
}  // namespace qor::testing
