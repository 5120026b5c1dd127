/*
 * Rethrows the captured failure to learn its type, lets the error code mapper try to read a
 * client-error response, and returns the pointer it was given when that yields nothing.
 */
#include "qor/data/core/remote/mapper/http_exception_mapper.h"

#include "qor/http/http_failures.h"

namespace qor {

HttpExceptionMapper::HttpExceptionMapper(std::shared_ptr<const ErrorCodeMapper> errorCodeMapper)
    : errorCodeMapper_(std::move(errorCodeMapper)) {}

std::exception_ptr HttpExceptionMapper::map(std::exception_ptr throwable) const {
  try {
    std::rethrow_exception(throwable);
  } catch (const http::ClientRequestException& failure) {
    if (auto response =
            errorCodeMapper_->map(failure.bodyText(), failure.status(), failure.echoedSecrets())) {
      return std::make_exception_ptr(std::move(*response));
    }
  } catch (...) {
  }
  return throwable;
}

}  // namespace qor
