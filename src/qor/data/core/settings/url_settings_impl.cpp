/*
 * Passes each URL straight between the caller and the settings store, unchecked and unchanged. The
 * getter and setter of a URL use the same key constant, so a read finds what was last written.
 */
#include "qor/data/core/settings/url_settings_impl.h"

#include <utility>

namespace qor {

UrlSettingsImpl::UrlSettingsImpl(std::shared_ptr<platform::SettingsStore> settings)
    : settings_(std::move(settings)) {}

std::string UrlSettingsImpl::hvAuthorizationUrl() const {
  // The fallback makes a URL never set and one stored as "" look the same to the caller.
  return settings_->getString(kHvAuthorizationUrl, "");
}

void UrlSettingsImpl::setJwtAuthorizationUrl(const std::string& url) {
  settings_->putString(kJwtAuthorizationUrl, url);
}

std::string UrlSettingsImpl::jwtAuthorizationUrl() const {
  return settings_->getString(kJwtAuthorizationUrl, "");
}

void UrlSettingsImpl::setHvAuthorizedUrl(const std::string& url) {
  // The key differs from kHvAuthorizationUrl by a few letters; swapping them would overwrite the
  // other URL.
  settings_->putString(kHvAuthorizedUrl, url);
}

void UrlSettingsImpl::setHvAuthorizationUrl(const std::string& url) {
  settings_->putString(kHvAuthorizationUrl, url);
}

std::string UrlSettingsImpl::hvUnAuthorizedUrl() const {
  return settings_->getString(kHvUnAuthorizedUrl, "");
}

std::string UrlSettingsImpl::hvAuthorizedUrl() const {
  return settings_->getString(kHvAuthorizedUrl, "");
}

void UrlSettingsImpl::setHvUnAuthorizedUrl(const std::string& url) {
  settings_->putString(kHvUnAuthorizedUrl, url);
}

}  // namespace qor
