#pragma once

#include <string>

namespace qor {

// What the client application and the device are, for request headers and
// the device id. One instance for the process (the composition root's
// platform implementation); read on the main thread; no value fails.
class DeviceProvider {
 public:
  virtual ~DeviceProvider() = default;

  // "Basic " followed by the host's authorization token. A secret: never log it.
  virtual std::string authorization() const = 0;
  // "ios/" followed by the host's application version.
  virtual std::string userAgent() const = 0;
  // The host's device description, unchanged.
  virtual std::string deviceDescription() const = 0;
  // A new random UUID (36 characters) on every read.
  virtual std::string uniqueId() const = 0;
  // The platform's device id for the vendor, read anew; empty when there is none.
  virtual std::string deviceId() const = 0;
};

}  // namespace qor
