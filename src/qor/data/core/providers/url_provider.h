#pragma once

#include <string>
#include <vector>

namespace qor {

// The endpoint URL of every remote operation: a stored base URL immediately followed by a fixed
// path, built afresh on every call (nothing is cached, nothing is normalised or encoded).
// A base URL never set up yields the bare path.
//
// Threads: any; the implementation reads the settings store, so in practice the main queue.
// Fails only as that read does (platform::SettingsUnreadableException): the request is then
// never built, and its operation fails with the store's failure.
class UrlProvider {
 public:
  virtual ~UrlProvider() = default;

  virtual std::string provideSso() const = 0;
  virtual std::string provideRefreshJwtToken() const = 0;
  virtual std::string provideUserProfile() const = 0;
  virtual std::string provideSubsidiaries() const = 0;
  virtual std::string provideRetrieveAccessToken() const = 0;
  virtual std::string provideUserPermissions() const = 0;
  // The signed-in endpoints, whose requests the client signs (eight entries, fixed order).
  virtual std::vector<std::string> provideAuthorizationUrls() const = 0;
  // Always equal to provideRetrieveAccessToken().
  virtual std::string provideRefreshToken() const = 0;
  virtual std::string provideRequestSetup() const = 0;
  virtual std::string provideDashboardUserSettings() const = 0;
  virtual std::string provideSsoClientRegistration() const = 0;
  virtual std::string provideFeatures() const = 0;
  // The endpoints reached without a signed-in token (three entries); asked for by nobody.
  virtual std::vector<std::string> provideUnAuthorizationUrls() const = 0;
  virtual std::string provideRetrieveJwtToken() const = 0;
  virtual std::string provideDashboardSettings() const = 0;
  virtual std::string provideStoreListForSubscriber() const = 0;
};

}  // namespace qor
