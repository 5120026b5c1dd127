#pragma once

#include <string>

#include "qor/domain/device/device_provider.h"

namespace qor::testing {

// The platform's device values as a test sets them; read on the main queue. `uniqueId` answers
// `uniqueIdPrefix` followed by a running number, so every read is a new id and a test can tell
// which read produced a stored id. The default `deviceId` is empty: no platform id, as on a
// device without a vendor identifier.
class TestDeviceProvider final : public DeviceProvider {
 public:
  std::string authorizationToken = "client-token";
  std::string appVersion = "7.4";
  std::string description = "integration device";
  std::string platformDeviceId;
  std::string uniqueIdPrefix = "00000000-0000-4000-8000-";
  mutable int uniqueIdReads = 0;

  std::string authorization() const override { return "Basic " + authorizationToken; }
  std::string userAgent() const override { return "ios/" + appVersion; }
  std::string deviceDescription() const override { return description; }
  std::string uniqueId() const override {
    auto number = std::to_string(++uniqueIdReads);
    return uniqueIdPrefix + std::string(12 - number.size(), '0') + number;
  }
  std::string deviceId() const override { return platformDeviceId; }
};

}  // namespace qor::testing
