#pragma once

#include <string>

namespace qor {

// The four base URLs of the service, as the host set them up. Values are stored and returned
// unchanged; a URL never set reads as the empty text. Logout leaves them alone.
//
// Threads: the main queue. Writes throw platform::SettingsStoreException when the settings
// store cannot keep the value; reads fail only when the settings exist but cannot be read and
// none were read before (platform::SettingsUnreadableException).
class UrlSettings {
 public:
  virtual ~UrlSettings() = default;
  UrlSettings() = default;
  UrlSettings(const UrlSettings&) = delete;
  UrlSettings& operator=(const UrlSettings&) = delete;

  virtual std::string hvAuthorizationUrl() const = 0;
  virtual void setJwtAuthorizationUrl(const std::string& url) = 0;
  virtual std::string jwtAuthorizationUrl() const = 0;
  virtual void setHvAuthorizedUrl(const std::string& url) = 0;
  virtual void setHvAuthorizationUrl(const std::string& url) = 0;
  virtual std::string hvUnAuthorizedUrl() const = 0;
  virtual std::string hvAuthorizedUrl() const = 0;
  virtual void setHvUnAuthorizedUrl(const std::string& url) = 0;
};

}  // namespace qor
