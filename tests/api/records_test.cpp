// Equality, hash and text form of the contract's records, across the API value
// types, the data-layer and domain models and the stored token record.

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "qor/api/features/auth/sso_auth_state.h"
#include "qor/api/features/migration/configuration_migration_params.h"
#include "qor/api/features/token/qor_sdk_token.h"
#include "qor/api/features/tools/configuration_base_urls_params.h"
#include "qor/api/features/user/model/response/subscriber.h"
#include "qor/api/features/user/model/response/user.h"
#include "qor/data/core/local/models/auth/access_token_local.h"
#include "qor/data/model/auth/access_token_data.h"
#include "qor/data/model/user/dashboard_data.h"
#include "qor/data/model/user/features_data.h"
#include "qor/data/model/user/user_data.h"
#include "qor/data/model/user/user_permissions_data.h"
#include "qor/domain/logic/user/model/account.h"
#include "qor/domain/logic/user/model/app_settings.h"
#include "qor/domain/logic/user/model/features.h"
#include "qor/domain/logic/user/model/user_permissions.h"
#include "qor/domain/logic/user/model/user_settings.h"

namespace qor {
namespace {

// Only the limit and the dashboards vary between cases. The fixed ids 1, 2, 3 and 4 all differ, so
// fields swapped in a text form become visible.
User user(float limit, std::vector<Dashboard> dashboards = {}) {
  return User{1, "jdoe", "Jane Doe", "j@x.io", std::move(dashboards), false, limit, 2, 3, 4};
}

// Positional initialization: the values must follow the declared field order. The roles, the limit
// and the single dashboard with an empty name are what the cases rely on.
UserData userData(std::vector<int32_t> roles, float limit = 0.0f) {
  return UserData{1,         "jdoe", "Jane Doe", "j@x.io", std::move(roles),
                  {{2, ""}}, true,   false,      limit,    5,
                  false,     true,   false,      6,        7};
}

TEST(Records, TextForms) {
  struct Case {
    std::string actual;
    std::string expected;
  };
  // Pins the exact text. A whole float keeps one decimal (1500.0), 0.1f prints as 0.1 without its
  // rounding digits, and negative zero keeps its sign. Text is not quoted, so an empty name leaves
  // nothing after the equals sign, and enum values print by name.
  const Case cases[] = {
      {Subscriber{7, "A", "B", true}.toString(),
       "Subscriber(id=7, name=A, description=B, isCurrent=true)"},
      {user(1500.0f).toString(),
       "User(id=1, name=jdoe, fullName=Jane Doe, email=j@x.io, dashboards=[], "
       "isAccountPayableManager=false, proposalLimit=1500.0, proposalCurrencyId=2, subscriberId=3, "
       "defaultHvUserSetupId=4)"},
      {user(0.1f, {{7, "Main"}, {8, ""}}).toString(),
       "User(id=1, name=jdoe, fullName=Jane Doe, email=j@x.io, dashboards=[Dashboard(id=7, "
       "name=Main), Dashboard(id=8, name=)], isAccountPayableManager=false, proposalLimit=0.1, "
       "proposalCurrencyId=2, subscriberId=3, defaultHvUserSetupId=4)"},
      {userData({3, 1}, -0.0f).toString(),
       "UserData(id=1, name=jdoe, fullName=Jane Doe, email=j@x.io, roles=[3, 1], "
       "dashboards=[DashboardData(id=2, name=)], isDashboard=true, isUniversalUser=false, "
       "proposalLimit=-0.0, proposalCurrencyId=5, isAccountPayableManager=false, isMlpUser=true, "
       "isEulaSigned=false, subscriberId=6, defaultHvUserSetupId=7)"},
      {SsoAuthState(SsoAuthState::SsoUrl{"https://idp/login"}).toString(),
       "SsoUrl(url=https://idp/login)"},
      {SsoAuthState(SsoAuthState::SsoClientRegistrationSuccessful{}).toString(),
       "com.halvane.qorsdk.api.features.auth.SsoAuthState.SsoClientRegistrationSuccessful"},
      {ConfigurationBaseUrlsParams{"u1", "u2", "u3", "u4"}.toString(),
       "ConfigurationBaseUrlsParams(hvUnAuthorizedUrl=u1, hvAuthorizationUrl=u2, "
       "hvAuthorizedUrl=u3, jwtAuthorizationUrl=u4)"},
      // Secrets are masked; the other texts show as they are.
      {QorSdkToken{"tok-secret", "Bearer tok-secret"}.toString(),
       "QorSdkToken(token=****, authorization=****)"},
      {ConfigurationMigrationParams{MigrationTokenTypeParams::JWT_TOKEN, "tok-secret", "Bearer",
                                    "ref-secret", 5}
           .toString(),
       "ConfigurationMigrationParams(migrationType=JWT_TOKEN, token=****, tokenType=Bearer, "
       "refreshToken=****, defaultSubscribeId=5)"},
      {AccessTokenData{"tok-secret", "bearer", "ref-secret"}.toString(),
       "AccessTokenData(token=****, tokenType=bearer, refreshToken=****)"},
      {AccessTokenLocal{"a", "", "b", AccessTokenType::JWT_CHILD_SUBSCRIBER, "c", "d", ""}
           .toString(),
       "AccessTokenLocal(currentUserToken=****, currentUserTokenType=, "
       "currentUserRefreshToken=****, localTokenType=JWT_CHILD_SUBSCRIBER, parentUserToken=****, "
       "parentUserRefreshToken=****, parentUserTokenType=)"},
      {DashboardData{3, ""}.toString(), "DashboardData(id=3, name=)"},
      {Account{5, true}.toString(), "Account(accountId=5, isUniversal=true)"},
      {AppSettings{false}.toString(), "AppSettings(isAssetFirstWorkOrderCreation=false)"},
      {UserSettings{true, false, true, 9, false}.toString(),
       "UserSettings(isDashboard=true, isMlpUser=false, isEulaSigned=true, "
       "defaultHvUserSetupId=9, isAccountPayableManager=false)"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(Records, FeaturesPutSitePlanningEighthAndRenameTwoFlags) {
  // The braces set every flag to false, so the one switched on next is the only one that can
  // contribute to the hash.
  Features features{};
  features.isSitePlanningEnabled = true;
  const std::string text = features.toString();
  // Searching backwards from position 0 can match only at the start, so this is a prefix test: 0
  // on a match, npos otherwise. The prefix fixes the order of the first nine flags.
  EXPECT_EQ(text.rfind("Features(isProposalsEnabled=false, isNotificationEnabled=false, "
                       "isDecisionEngineEnabled=false, isFeedbackEnabled=false, "
                       "isAssetTaggingEnabled=false, isCreateWObyAssetTagEnabled=false, "
                       "isSiteAuditEmailReportEnabled=false, isSitePlanningEnabled=true, "
                       "isProposalApproveReasonEnabled=false",
                       0),
            0u)
      << text;
  EXPECT_NE(text.find("isAppTutorialEnabled=false"), std::string::npos);
  // The closing parenthesis is part of the searched text, so this flag also has to be the last
  // one.
  EXPECT_NE(text.find(", isAssetFirstMobileEnabled=false)"), std::string::npos);
  // The eighth of 27 flags contributes 31^19 to the hash.
  uint32_t expected = 1;
  // The hash multiplies by 31 before adding each further field, and 27 - 8 = 19 fields follow this
  // one. Unsigned arithmetic is needed because 31^19 exceeds 32 bits: it wraps by definition,
  // while signed overflow is undefined.
  for (int i = 0; i < 19; ++i) expected *= 31u;
  EXPECT_EQ(features.hash(), static_cast<int32_t>(expected));
}

TEST(Records, EqualityAndHash) {
  struct Case {
    const char* name;
    // The comparisons are stored as functions because the rows compare records of unrelated types.
    std::function<bool()> equal;
    std::function<bool()> sameHash;
    bool expectEqual;
  };
  // Works for any record type with == and hash(). The inner lambdas capture by copy, so each case
  // owns its two records and temporaries can be passed in; capturing by reference would leave them
  // dangling.
  auto make = [](const char* name, auto a, auto b, bool expectEqual) {
    return Case{name, [=] { return a == b; }, [=] { return a.hash() == b.hash(); }, expectEqual};
  };
  // NaN is unequal to itself under the built-in ==, so the row using it passes only if the records
  // compare the limit by its bits. The same rule makes 0.0 and -0.0 unequal, although == on floats
  // calls them equal.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  FeaturesData noFeatures{};
  FeaturesData lastFeature{};
  // One flag out of a long list is set, so a comparison that left this field out would wrongly
  // report equality.
  lastFeature.isAssetFirstMobileEnabled = true;
  UserPermissionsData noPermissions{};
  UserPermissionsData badgeReviewer{};
  badgeReviewer.isBadgeReviewerEnabled = true;
  UserPermissions proposalRead{};
  proposalRead.isProposalRead = true;
  const AccessTokenLocal jwt{"t", "Bearer", "r", AccessTokenType::JWT, "t", "r", "Bearer"};
  // A copy that differs in the kind alone, so no other field can account for the inequality.
  AccessTokenLocal bearer = jwt;
  bearer.localTokenType = AccessTokenType::BEARER;
  const SsoAuthState registered{SsoAuthState::SsoClientRegistrationSuccessful{}};

  // Covers list order, single flags, float bits and the alternatives of SsoAuthState. Lists with
  // the same elements in another order count as different.
  const Case cases[] = {
      make("same user", user(2.5f, {{1, "a"}}), user(2.5f, {{1, "a"}}), true),
      make("NaN limit with the same bits", user(nan), user(nan), true),
      make("0.0 and -0.0 limits", user(0.0f), user(-0.0f), false),
      make("dashboards in another order", user(1.0f, {{1, "a"}, {2, "b"}}),
           user(1.0f, {{2, "b"}, {1, "a"}}), false),
      make("roles in another order", userData({1, 2}), userData({2, 1}), false),
      make("user data limits 0.0 and -0.0", userData({}, 0.0f), userData({}, -0.0f), false),
      make("one feature flag", noFeatures, lastFeature, false),
      make("one permission flag", noPermissions, badgeReviewer, false),
      make("isProposalRead only", UserPermissions{}, proposalRead, false),
      make("current and not current subscriber", Subscriber{7, "A", "B", true},
           Subscriber{7, "A", "B", false}, false),
      make("kind only", jwt, bearer, false),
      // Masking hides the difference in the text form, not in equality.
      make("masked tokens differ", QorSdkToken{"a", "Bearer a"}, QorSdkToken{"b", "Bearer b"},
           false),
      make("same migration params",
           ConfigurationMigrationParams{MigrationTokenTypeParams::ACCESS_TOKEN, "t", "", "r", 1},
           ConfigurationMigrationParams{MigrationTokenTypeParams::ACCESS_TOKEN, "t", "", "r", 1},
           true),
      make("url and registration", SsoAuthState(SsoAuthState::SsoUrl{"u"}), registered, false),
      make("registration and registration", registered, registered, true),
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.equal(), c.expectEqual) << c.name;
    // Hashes are compared only for equal records. Unequal records may share a hash, so nothing is
    // demanded of them here.
    if (c.expectEqual) EXPECT_TRUE(c.sameHash()) << c.name;
  }
}

TEST(Records, HashExamples) {
  EXPECT_EQ(AppSettings{true}.hash(), 1);
  EXPECT_EQ(AppSettings{false}.hash(), 0);
  // Fields are folded in order, each step multiplying by 31: 5 * 31 + 1 = 156, with true counted
  // as 1.
  EXPECT_EQ((Account{5, true}.hash()), 31 * 5 + 1);
  // A text of one character hashes to its character code, so this is 217 + 65 = 282.
  EXPECT_EQ((Dashboard{7, "A"}.hash()), 31 * 7 + 'A');
  // An enum field hashes as its ordinal; a float as its bit pattern, sign included.
  EXPECT_EQ(
      ConfigurationMigrationParams({MigrationTokenTypeParams::JWT_TOKEN, "", "", "", 0}).hash(),
      1 * 31 * 31 * 31 * 31);
  // The two bit patterns differ only in the top bit. Multiplying by 31, an odd number, for the
  // later fields keeps that difference within 32 bits, so the hashes cannot meet.
  EXPECT_NE(user(0.0f).hash(), user(-0.0f).hash());
}

// The initializers follow two different orders: the current fields are token, type, refresh token,
// while the parent fields are token, refresh token, type. Swapping the last two compiles without
// complaint, since all of them are strings.
TEST(Records, CopyMakesTheParentCurrentAgain) {
  const AccessTokenLocal child{
      "child",  "Bearer",   "child-r", AccessTokenType::JWT_CHILD_SUBSCRIBER,
      "parent", "parent-r", "JWT"};
  // Returns a new record and leaves the source as it was. The three parent values are copied into
  // the current fields, while localTokenType stays JWT_CHILD_SUBSCRIBER, so the kind does not
  // change with the tokens.
  const AccessTokenLocal parent = child.withCurrentFromParent();
  EXPECT_EQ(parent,
            (AccessTokenLocal{"parent", "JWT", "parent-r", AccessTokenType::JWT_CHILD_SUBSCRIBER,
                              "parent", "parent-r", "JWT"}));
}

}  // namespace
}  // namespace qor
