/*
 * Replaces stored settings, device data and log output with plain members that a test can set and
 * inspect directly. The settings fakes return what was last put into them, through a setter or
 * straight into the field, and touch no storage. Two members go further: one counter records reads
 * of a URL, and one flag makes a check fail on demand.
 */
#pragma once

// Small in-memory stand-ins of the stores and the device that the remote layer reads, and a
// log writer that keeps every line.

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "qor/data/core/local/models/auth/access_token_local.h"
#include "qor/data/datasources/settings/auth_settings.h"
#include "qor/data/datasources/settings/url_settings.h"
#include "qor/domain/device/device_provider.h"
#include "qor/platform/log/log_writer.h"
#include "qor/platform/secure_store.h"

namespace qor::testing {

class FakeUrlSettings : public UrlSettings {
 public:
  std::string unauthorized, authorization, authorized, jwt;
  // Mutable because the getter that counts is const.
  mutable int authorizedReads = 0;  // of hvAuthorizedUrl

  std::string hvAuthorizationUrl() const override { return authorization; }
  void setJwtAuthorizationUrl(const std::string& url) override { jwt = url; }
  std::string jwtAuthorizationUrl() const override { return jwt; }
  void setHvAuthorizedUrl(const std::string& url) override { authorized = url; }
  void setHvAuthorizationUrl(const std::string& url) override { authorization = url; }
  std::string hvUnAuthorizedUrl() const override { return unauthorized; }
  std::string hvAuthorizedUrl() const override {
    ++authorizedReads;
    return authorized;
  }
  void setHvUnAuthorizedUrl(const std::string& url) override { unauthorized = url; }
};

// The token record and the authorized flag are independent: storing a token does not sign the user
// in, and isAuthorized() can be true with no record.
class FakeAuthSettings : public AuthSettings {
 public:
  std::optional<AccessTokenLocal> record;
  bool authorized = false;
  std::string subscriberId;
  bool unwritable = false;  // checkTokensWritable fails

  void setCurrentSubscriberId(const std::string& id) override { subscriberId = id; }
  void updateAccessToken(const AccessTokenLocal& model) override { record = model; }
  // Without a record the text is empty, whereas accessToken() throws.
  std::string token() override { return record ? record->currentUserToken : ""; }
  bool isAuthorized() override { return authorized; }
  std::string parentAuthorization() override {
    // The fallback is the single space that an empty type and an empty token would give when
    // joined.
    return record ? record->parentUserTokenType + " " + record->parentUserToken : " ";
  }
  // The subscriber id and the unwritable flag survive, and logout behaves the same because
  // clearForLogout() calls this.
  void clear() override {
    record.reset();
    authorized = false;
  }
  void clearForLogout() override { clear(); }
  AccessTokenLocal accessToken() override {
    // There is no empty record to hand out, so callers have to expect an exception after clear().
    if (!record) throw std::runtime_error("no token stored");
    return *record;
  }
  void setIsAuthorized(bool value) override { authorized = value; }
  std::string authorization() override {
    return record ? record->currentUserTokenType + " " + record->currentUserToken : " ";
  }
  std::string refreshToken() override { return record ? record->currentUserRefreshToken : ""; }
  void checkTokensWritable() override {
    // The flag affects this check alone; updateAccessToken() still stores the record while it is
    // set.
    if (unwritable) throw platform::SecureStoreException("secure store: cannot take a change");
  }
  std::string currentSubscriberId() override { return subscriberId; }
  bool isAccountIncomplete() override { return false; }
  // The value is dropped, so isAccountIncomplete() answers false whatever was set.
  void setAccountIncomplete(bool) override {}
  void setAuthorizedAndComplete() override { authorized = true; }
};

// The client token and the device id are fields that a test may replace; the other answers are
// fixed, so expected headers can be written out literally.
class FakeDeviceProvider : public DeviceProvider {
 public:
  std::string clientToken = "client-secret-token";
  std::string device = "device-id-0f9e";

  std::string authorization() const override { return "Basic " + clientToken; }
  std::string userAgent() const override { return "ios/1.2.3"; }
  std::string deviceDescription() const override { return "Test Phone"; }
  std::string uniqueId() const override { return "11111111-2222-4333-8444-555555555555"; }
  std::string deviceId() const override { return device; }
};

class RecordingLogWriter : public log::LogWriter {
 public:
  struct Line {
    log::LogLevel level;
    std::string tag;
    std::string message;
  };
  std::vector<Line> lines;

  void write(log::LogLevel level, const std::string& tag, const std::string& message) override {
    // Lines are appended in the order they arrive and regardless of level, so a test can check
    // both order and absence.
    lines.push_back({level, tag, message});
  }
};

}  // namespace qor::testing
