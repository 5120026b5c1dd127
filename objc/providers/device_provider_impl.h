#pragma once

#include <functional>
#include <optional>
#include <string>

#include "qor/domain/device/device_provider.h"

namespace qor {

// The device provider the start-up object builds once: the three client values from the host's
// start-up texts, a fresh version-4 UUID at every uniqueId read, and the platform's vendor
// identifier read anew at every deviceId read. Plain C++, so a C++ host can build one too.
//
// The authorization token is a secret: this type has no text form and logs nothing.
// Immutable after construction; safe to read from any thread if the vendor-id source is.
class DeviceProviderImpl final : public DeviceProvider {
 public:
  // Answers the device's vendor identifier in text form, or nothing when the platform has none.
  // Called at every deviceId read.
  using VendorIdSource = std::function<std::optional<std::string>()>;

  // A source with no vendor identifier: this platform has none, so deviceId is "" and the
  // device-id use case falls back to the id it generated and keeps in the secure store.
  static VendorIdSource noVendorId();

  // Texts are kept as given, empty ones included.
  DeviceProviderImpl(std::string appVersion, std::string authorizationToken,
                     std::string deviceDescription, VendorIdSource vendorId = noVendorId());
  DeviceProviderImpl(const DeviceProviderImpl&) = delete;
  DeviceProviderImpl& operator=(const DeviceProviderImpl&) = delete;

  // "Basic " followed by the authorization token, unencoded. A secret.
  std::string authorization() const override;
  // "ios/" followed by the application version.
  std::string userAgent() const override;
  std::string deviceDescription() const override;
  // A new random UUID at every read, upper-case, 36 characters.
  std::string uniqueId() const override;
  // The vendor identifier, or "" when the source has none.
  std::string deviceId() const override;

 private:
  const std::string appVersion_;
  const std::string authorizationToken_;
  const std::string deviceDescription_;
  const VendorIdSource vendorId_;
};

}  // namespace qor
