/*
 * Checks that each address is a base URL from the settings joined to a fixed path. One table of
 * operations is run twice, with the bases set and without them, and further tests cover changed
 * bases and the two address lists. The provider and the test share one fake settings object, so a
 * test can change a base or reset a read counter and see the effect on the next call.
 */
#include "qor/data/core/providers/url_provider_impl.h"

#include <gtest/gtest.h>

#include <functional>

#include "data/core/remote/remote_test_support.h"

namespace qor {
namespace {

// One provider operation with its expected result in both setups. The std::function holds a
// pointer to a member function and is called with the provider as its argument.
struct Row {
  const char* name;
  std::function<std::string(const UrlProvider&)> call;
  const char* withBases;
  const char* bare;
};

const Row kRows[] = {
    {"Sso", &UrlProvider::provideSso, "https://u.test/saml/idpConfig", "/saml/idpConfig"},
    {"SsoClientRegistration", &UrlProvider::provideSsoClientRegistration,
     "https://a.test/api/sso/clients/register", "/sso/clients/register"},
    {"RetrieveAccessToken", &UrlProvider::provideRetrieveAccessToken, "https://t.test/oauth/token",
     "/oauth/token"},
    {"RefreshToken", &UrlProvider::provideRefreshToken, "https://t.test/oauth/token",
     "/oauth/token"},
    {"RetrieveJwtToken", &UrlProvider::provideRetrieveJwtToken, "https://t.test/jwt/token",
     "/jwt/token"},
    {"RefreshJwtToken", &UrlProvider::provideRefreshJwtToken,
     "https://j.test/auth/api/mobile/token", "/auth/api/mobile/token"},
    {"UserProfile", &UrlProvider::provideUserProfile, "https://a.test/api/users/current/profile",
     "/users/current/profile"},
    {"UserPermissions", &UrlProvider::provideUserPermissions,
     "https://a.test/api/applicationaccess", "/applicationaccess"},
    {"Features", &UrlProvider::provideFeatures, "https://a.test/api/users/features",
     "/users/features"},
    {"DashboardSettings", &UrlProvider::provideDashboardSettings,
     "https://a.test/api/dashboardsettings/feedbacksetup", "/dashboardsettings/feedbacksetup"},
    {"DashboardUserSettings", &UrlProvider::provideDashboardUserSettings,
     "https://a.test/api/dashboardsettings/setupgeneral", "/dashboardsettings/setupgeneral"},
    {"Subsidiaries", &UrlProvider::provideSubsidiaries,
     "https://a.test/api/subscribers/current/subsidiaries", "/subscribers/current/subsidiaries"},
    {"StoreListForSubscriber", &UrlProvider::provideStoreListForSubscriber,
     "https://a.test/api/odata/locations/Service.All()", "/odata/locations/Service.All()"},
    {"RequestSetup", &UrlProvider::provideRequestSetup,
     "https://a.test/api/dashboardsettings/requestsetup", "/dashboardsettings/requestsetup"},
};

class UrlProviderImplTest : public ::testing::Test {
 protected:
  // Each base has its own host, so an operation that takes the wrong one gives a visibly different
  // address.
  void setUpBases() {
    settings_->unauthorized = "https://u.test";
    settings_->authorization = "https://t.test";
    settings_->authorized = "https://a.test/api";
    settings_->jwt = "https://j.test";
  }
  std::shared_ptr<testing::FakeUrlSettings> settings_ =
      std::make_shared<testing::FakeUrlSettings>();
  // Must stay declared after settings_, because members are initialised in declaration order and
  // this one is built from that pointer.
  UrlProviderImpl provider_{settings_};
};

TEST_F(UrlProviderImplTest, EveryOperationIsItsBaseUrlFollowedByItsPath) {
  setUpBases();
  for (const auto& row : kRows) EXPECT_EQ(row.call(provider_), row.withBases) << row.name;
}

// setUpBases() is deliberately not called here, so the fake's initial values apply.
TEST_F(UrlProviderImplTest, WithoutBaseUrlsEveryOperationIsItsBarePath) {
  for (const auto& row : kRows) EXPECT_EQ(row.call(provider_), row.bare) << row.name;
}

TEST_F(UrlProviderImplTest, ReadsTheBaseUrlsAfreshAndNormalisesNothing) {
  setUpBases();
  EXPECT_EQ(provider_.provideFeatures(), "https://a.test/api/users/features");
  // The trailing slash is kept, and the path brings its own, hence the double slash expected
  // below. A base that ends in a slash is joined as it stands.
  settings_->authorized = "https://b.test/";
  settings_->authorization = "https://t2.test";
  EXPECT_EQ(provider_.provideFeatures(), "https://b.test//users/features");
  EXPECT_EQ(provider_.provideRefreshToken(), "https://t2.test/oauth/token");
  // Retrieving and refreshing the access token share one address, which is why the list of
  // unauthorised addresses holds it only once.
  EXPECT_EQ(provider_.provideRefreshToken(), provider_.provideRetrieveAccessToken());
}

// Vectors compare element by element, so a changed order fails as well as a missing entry. The two
// JWT addresses belong to neither list.
TEST_F(UrlProviderImplTest, ListsHoldTheirEndpointsInOrder) {
  setUpBases();
  EXPECT_EQ(
      provider_.provideAuthorizationUrls(),
      (std::vector<std::string>{
          "https://a.test/api/users/current/profile", "https://a.test/api/applicationaccess",
          "https://a.test/api/users/features", "https://a.test/api/dashboardsettings/feedbacksetup",
          "https://a.test/api/dashboardsettings/setupgeneral",
          "https://a.test/api/subscribers/current/subsidiaries",
          "https://a.test/api/odata/locations/Service.All()",
          "https://a.test/api/dashboardsettings/requestsetup"}));
  // The signed-in list is asked for on every request: its eight entries share one read.
  settings_->authorizedReads = 0;
  // The counter was reset just before because the call above had already read the base. Building
  // each entry through its own operation could read it eight times.
  provider_.provideAuthorizationUrls();
  EXPECT_EQ(settings_->authorizedReads, 1);
  EXPECT_EQ(provider_.provideUnAuthorizationUrls(),
            (std::vector<std::string>{"https://u.test/saml/idpConfig",
                                      "https://a.test/api/sso/clients/register",
                                      "https://t.test/oauth/token"}));
}

}  // namespace
}  // namespace qor
