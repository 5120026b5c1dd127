/*
 * Drives the remote user data source one call at a time: a test starts a call, inspects the
 * request the engine last received, feeds it a canned status and body, then reads the decoded
 * value from the probe that start returned or rethrows the failure it holds. Requests are checked
 * before they are answered, and the engine is asked for its last request only, so a check belongs
 * directly after the call it concerns.
 */
#include "qor/data/core/remote/user_remote_data_source_impl.h"

#include "data/core/remote/remote_data_source_fixture.h"
#include "qor/json/serialization_exception.h"

namespace qor::testing {
namespace {

using http::HttpHeaders;

class UserRemoteDataSourceTest : public RemoteDataSourceTest {
 protected:
  // Checks the request the last call sent: a signed GET to `url` without a body.
  void expectSignedGet(const std::string& url) {
    const auto& sent = engine_->last();
    EXPECT_EQ(sent.method, "GET");
    EXPECT_EQ(sent.url, url);
    // The header list is compared as a whole, so an extra header fails the check just as a missing
    // one does.
    EXPECT_EQ(sent.headers, (HttpHeaders{{"Authorization", "Bearer tok"},
                                         {"User-Agent", "ios/1.2.3"},
                                         {"Accept", "application/json"}}));
    EXPECT_EQ(sent.body, "");
    EXPECT_TRUE(sent.attributes.empty());
  }
};

TEST_F(UserRemoteDataSourceTest, ProfilePermissionsAndFeatures) {
  auto profile = start(user_.getProfile());
  expectSignedGet("https://a.test/api/users/current/profile");
  // Only two keys are sent: the other fields of UserData must decode to their defaults when
  // absent.
  answer(200, R"({"UserProfile":{"UserId":7,"UserName":"jo"}})");
  profile->rethrow();
  EXPECT_EQ(profile->value, (UserData{.id = 7, .name = "jo"}));

  auto permissions = start(user_.getUserPermissions());
  expectSignedGet("https://a.test/api/applicationaccess");
  answer(200, R"({"SiteAudit":true})");
  permissions->rethrow();
  EXPECT_EQ(permissions->value, (UserPermissionsData{.isSiteAuditEnabled = true}));

  auto features = start(user_.getFeatures());
  expectSignedGet("https://a.test/api/users/features");
  // The answer lists names, not flags: "Proposals" in the array turns isProposalsEnabled on, and a
  // feature that is not listed keeps its default.
  answer(200, R"({"Features":["Proposals"]})");
  features->rethrow();
  EXPECT_EQ(features->value, (FeaturesData{.isProposalsEnabled = true}));
}

TEST_F(UserRemoteDataSourceTest, OperationsWithArgumentsAppendThemAsSegments) {
  auto optional = start(user_.isAnsweringCustomQuestionOptional(42));
  expectSignedGet("https://a.test/api/dashboardsettings/feedbacksetup/42");
  // A key missing from the answer is no failure here: an empty object reads as false, and as 0 for
  // the dashboard id below.
  answer(200, "{}");
  EXPECT_EQ(optional->value, false);

  auto dashboard = start(user_.getDashboardId(12, 34));
  expectSignedGet("https://a.test/api/dashboardsettings/setupgeneral/12/34");
  answer(200, "{}");
  EXPECT_EQ(dashboard->value, 0);

  // A negative argument goes into the path with its sign, giving the segments 12/-3.
  auto dashboardSet = start(user_.getDashboardId(12, -3));
  expectSignedGet("https://a.test/api/dashboardsettings/setupgeneral/12/-3");
  answer(200, R"({"SetupId":9})");
  EXPECT_EQ(dashboardSet->value, 9);

  auto settings = start(user_.getAppSettings(42));
  expectSignedGet("https://a.test/api/dashboardsettings/requestsetup/42");
  answer(200, R"({"SetupId":42,"AssetFirstWorkOrderCreation":true})");
  settings->rethrow();
  EXPECT_EQ(settings->value, (AppSettingsData{42, true}));
}

TEST_F(UserRemoteDataSourceTest, SubsidiariesAreNeverMarkedCurrent) {
  auto empty = start(user_.getSubsidiaries());
  expectSignedGet("https://a.test/api/subscribers/current/subsidiaries");
  answer(200, "[]");
  EXPECT_EQ(empty->value, std::vector<SubscriberData>{});

  auto some = start(user_.getSubsidiaries());
  // A null ShortName becomes an empty string, the sent IsCurrent of true is dropped, and the items
  // stay in the order of the answer (2, then 1).
  answer(200, R"([{"Id":2,"ShortName":null,"IsCurrent":true},{"Id":1,"ShortName":"A"}])");
  some->rethrow();
  EXPECT_EQ(some->value, (std::vector<SubscriberData>{{2, "", "", false}, {1, "A", "", false}}));

  auto missing = start(user_.getSubsidiaries());
  // ShortName may be null but not absent: the item with Id 1 above decoded with just these two
  // keys, so leaving this one out is what throws.
  answer(200, R"([{"Id":2}])");
  EXPECT_THROW(missing->rethrow(), json::MissingFieldException);
}

TEST_F(UserRemoteDataSourceTest, ProfileWithoutUserProfileFailsNamingTheKey) {
  auto probe = start(user_.getProfile());
  answer(200, R"({"Profile":{}})");
  try {
    probe->rethrow();
    FAIL() << "expected a decoding failure";
  } catch (const json::MissingFieldException& e) {
    EXPECT_EQ(e.missingField(), "UserProfile");
  }
}

TEST_F(UserRemoteDataSourceTest, SignedInRequestsCarryTheTokenStoredAtSendTime) {
  // The token changes after the fixture's setup, so a data source that had kept a copy of the
  // earlier one would still send "Bearer tok".
  authSettings_->record->currentUserToken = "fresh";
  start(user_.getFeatures());
  EXPECT_EQ(engine_->last().header("Authorization"), "Bearer fresh");

  // Before any sign-in the hook still signs, with what the store yields for nothing stored.
  authSettings_->record.reset();
  start(user_.getFeatures());
  // An empty token type and an empty token joined by the separating space.
  EXPECT_EQ(engine_->last().header("Authorization"), " ");
}

TEST_F(UserRemoteDataSourceTest, DefaultPortInTheBaseUrlStillSignsRequests) {
  // 443 is the default port of https, so this base names the same host and port as one without it,
  // and the headers must not depend on the spelling.
  urlSettings_->authorized = "https://a.test:443/api";
  start(user_.getFeatures());
  EXPECT_EQ(engine_->last().header("Authorization"), "Bearer tok");
  EXPECT_EQ(engine_->last().header("User-Agent"), "ios/1.2.3");
}

}  // namespace
}  // namespace qor::testing
