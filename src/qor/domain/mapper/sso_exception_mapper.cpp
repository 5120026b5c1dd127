/*
 * Sorts a failed SSO lookup by asking asResponse first: a null answer hands the failure to the
 * general mapper, and a Response becomes an authentication exception here.
 */
#include "qor/domain/mapper/sso_exception_mapper.h"

#include <utility>

#include "qor/api/exceptions/auth_exception.h"
#include "qor/domain/mapper/response_checks.h"

namespace qor {

SsoExceptionMapper::SsoExceptionMapper(std::shared_ptr<const FailureMapper> failureMapper)
    : general_(std::move(failureMapper)) {}

std::exception_ptr SsoExceptionMapper::map(std::exception_ptr failure) const {
  const auto* response = asResponse(failure);
  if (!response) return general_->map(std::move(failure));
  // A Response without a message yields "", so both exceptions below always get a string.
  std::string message = response->message().value_or("");
  if (isDataNotFound(*response)) {
    return std::make_exception_ptr(AuthException::SsoException::SsoProviderNotFoundException(
        response->internalCode(), std::move(message)));
  }
  return std::make_exception_ptr(
      AuthException::AuthNotSuccessfulException(response->internalCode(), std::move(message)));
}

}  // namespace qor
