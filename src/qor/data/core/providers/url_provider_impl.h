#pragma once

#include <memory>

#include "qor/data/core/providers/url_provider.h"
#include "qor/data/datasources/settings/url_settings.h"

namespace qor {

// UrlProvider over the stored base URLs: each call reads the one base URL it needs at that moment
// (the signed-in list reads its one base once for its eight entries).
// One instance for the process; holds only the settings store.
class UrlProviderImpl final : public UrlProvider {
 public:
  explicit UrlProviderImpl(std::shared_ptr<UrlSettings> urlSettings);

  std::string provideSso() const override;
  std::string provideRefreshJwtToken() const override;
  std::string provideUserProfile() const override;
  std::string provideSubsidiaries() const override;
  std::string provideRetrieveAccessToken() const override;
  std::string provideUserPermissions() const override;
  std::vector<std::string> provideAuthorizationUrls() const override;
  std::string provideRefreshToken() const override;
  std::string provideRequestSetup() const override;
  std::string provideDashboardUserSettings() const override;
  std::string provideSsoClientRegistration() const override;
  std::string provideFeatures() const override;
  std::vector<std::string> provideUnAuthorizationUrls() const override;
  std::string provideRetrieveJwtToken() const override;
  std::string provideDashboardSettings() const override;
  std::string provideStoreListForSubscriber() const override;

 private:
  std::shared_ptr<UrlSettings> urlSettings_;
};

}  // namespace qor
