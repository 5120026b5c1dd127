#pragma once

#include <string_view>

#include "qor/domain/common/failure_mapper.h"

namespace qor {

// The general failure mapper. Tested in this order, first match wins:
//   CoreException::Network::Connection       -> NetworkException::ConnectionException
//   CoreException::Network::EmptyResponse    -> NetworkException::EmptyResponseException
//   CoreException::Network::SocketTimeout    -> NetworkException::TimeoutException
//   CoreException::Network::UnknownHost      -> NetworkException::ConnectionException
//   CoreException::Network::ServerError(c)   -> NetworkException::HttpStatusException(c)
//   Response whose internalCodes hold 504    -> NetworkException::Unauthorized
//   any other Response                       -> NetworkException::ResponseException(httpCode,
//                                               internalCode, message)
//   CoreException::Network::Unauthorized     -> NetworkException::Unauthorized
//   any SdkException                         -> the very same object
//   a failure of the device's storage (db::SqlFailure, the secure store's and the settings'
//   exceptions, a lock file another process held past the wait limit or that cannot serve:
//   runtime::CrossProcessLockFailure)
//                                            -> UnknownException(kStoreFailureMessage + ": " +
//                                               its message, itself)
//   anything else (HTTP client failures, time-outs, JSON, a cancellation)
//                                            -> UnknownException(its message or "", itself)
// The single failures come back as their shared instances.
//
// No state; one instance serves the whole SDK from any thread. Never fails.
class FailureMapperImpl final : public FailureMapper {
 public:
  static constexpr std::string_view kStoreFailureMessage =
      "The SDK's store could not be read or written";

  FailureMapperImpl() = default;

  std::exception_ptr map(std::exception_ptr failure) const override;
};

}  // namespace qor
