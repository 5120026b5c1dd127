/*
 * Answers client texts fixed at construction, next to two identifiers worked out at each read. Two
 * uniqueId() reads differ, so a caller that needs one value twice must keep it.
 */
#include "objc/providers/device_provider_impl.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "qor/platform/uuid.h"

namespace qor {

DeviceProviderImpl::VendorIdSource DeviceProviderImpl::noVendorId() {
  return [] { return std::optional<std::string>(); };
}

// An empty `vendorId` function is replaced here because deviceId() calls the source unchecked, and
// calling an empty std::function throws std::bad_function_call.
DeviceProviderImpl::DeviceProviderImpl(std::string appVersion, std::string authorizationToken,
                                       std::string deviceDescription, VendorIdSource vendorId)
    : appVersion_(std::move(appVersion)),
      authorizationToken_(std::move(authorizationToken)),
      deviceDescription_(std::move(deviceDescription)),
      vendorId_(vendorId ? std::move(vendorId) : noVendorId()) {}

std::string DeviceProviderImpl::authorization() const { return "Basic " + authorizationToken_; }

std::string DeviceProviderImpl::userAgent() const { return "ios/" + appVersion_; }

std::string DeviceProviderImpl::deviceDescription() const { return deviceDescription_; }

std::string DeviceProviderImpl::uniqueId() const {
  // The platform's text form of a UUID is upper-case.
  std::string id = platform::randomUuidV4();
  // The unsigned char parameter keeps std::toupper within its defined range; digits and hyphens
  // pass unchanged, so "3f-a" becomes "3F-A".
  std::transform(id.begin(), id.end(), id.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return id;
}

std::string DeviceProviderImpl::deviceId() const { return vendorId_().value_or(""); }

}  // namespace qor
