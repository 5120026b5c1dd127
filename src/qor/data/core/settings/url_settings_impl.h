/*
 * Implements UrlSettings with one settings entry per URL, each under its own fixed key, holding no
 * state but the shared store.
 */
#pragma once

#include <memory>
#include <string>

#include "qor/data/datasources/settings/url_settings.h"
#include "qor/platform/settings_store.h"

namespace qor {

// The base-URL store over the settings store; nothing is cached. One instance for the process.
class UrlSettingsImpl final : public UrlSettings {
 public:
  // These texts are the keys of the stored entries: after changing one, a URL saved under the old
  // text reads as "" until it is set again.
  static constexpr char kHvUnAuthorizedUrl[] = "hvUnAuthorizedUrl";
  static constexpr char kHvAuthorizedUrl[] = "hvAuthorizedUrl";
  static constexpr char kHvAuthorizationUrl[] = "hvAuthorizationUrl";
  static constexpr char kJwtAuthorizationUrl[] = "jwtAuthorizationUrl";

  explicit UrlSettingsImpl(std::shared_ptr<platform::SettingsStore> settings);

  std::string hvAuthorizationUrl() const override;
  void setJwtAuthorizationUrl(const std::string& url) override;
  std::string jwtAuthorizationUrl() const override;
  void setHvAuthorizedUrl(const std::string& url) override;
  void setHvAuthorizationUrl(const std::string& url) override;
  std::string hvUnAuthorizedUrl() const override;
  std::string hvAuthorizedUrl() const override;
  void setHvUnAuthorizedUrl(const std::string& url) override;

 private:
  // Must not be null, as every getter and setter calls through it; shared ownership keeps the
  // store alive as long as this object.
  std::shared_ptr<platform::SettingsStore> settings_;
};

}  // namespace qor
