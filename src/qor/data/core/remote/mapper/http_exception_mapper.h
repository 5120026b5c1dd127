#pragma once

#include <exception>
#include <memory>

#include "qor/data/core/remote/mapper/error_code_mapper.h"

namespace qor {

// The failure mapper of every remote request: a client-error response (400-499) whose body is
// the service's error document becomes CoreException::Network::Response (read from the body as
// received, its shown message masked of the request's echoed secrets); every other failure
// (redirect, server error, transport, time-out, decoding, cancellation, internal failures) is
// handed back unchanged, the same object.
//
// Stateless; any thread. The response body is fully buffered, so mapping never waits.
class HttpExceptionMapper {
 public:
  explicit HttpExceptionMapper(std::shared_ptr<const ErrorCodeMapper> errorCodeMapper);

  // The failure to throw in place of `throwable`. Never throws.
  std::exception_ptr map(std::exception_ptr throwable) const;

 private:
  std::shared_ptr<const ErrorCodeMapper> errorCodeMapper_;
};

}  // namespace qor
