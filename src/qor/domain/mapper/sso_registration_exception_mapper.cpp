/*
 * Turns a refused client registration into the exception the host can act on, going by code first
 * and by exact message only under 503. Other failures go on to the general mapper untouched.
 */
#include "qor/domain/mapper/sso_registration_exception_mapper.h"

#include <utility>

#include "qor/api/exceptions/auth_exception.h"
#include "qor/domain/mapper/api_sso_registration_error_message.h"
#include "qor/domain/mapper/response_checks.h"

namespace qor {

SsoRegistrationExceptionMapper::SsoRegistrationExceptionMapper(
    std::shared_ptr<const FailureMapper> failureMapper)
    : general_(std::move(failureMapper)) {}

std::exception_ptr SsoRegistrationExceptionMapper::map(std::exception_ptr failure) const {
  using Sso = AuthException::SsoException;
  using Message = ApiSsoRegistrationErrorMessage;
  const auto* response = asResponse(failure);
  if (!response) return general_->map(std::move(failure));
  if (isDataNotFound(*response)) return Sso::SsoAccessCodeNotFoundOrExpiredException::instance();
  // `response` points into the object `failure` keeps alive, so it must not be read once `failure`
  // is moved away; here the call returns at once.
  if (!isBadRequest(*response)) return general_->map(std::move(failure));

  const std::string& received = response->receivedMessage();
  if (received == Message::AccessCodeNotFound.message()) {
    return Sso::SsoAccessCodeNotFoundOrExpiredException::instance();
  }
  if (received == Message::InvalidClientIdentifier.message()) {
    return Sso::InvalidClientIdentifierException::instance();
  }
  if (received == Message::ClientRegistered.message()) {
    return Sso::ClientRegisteredException::instance();
  }
  // A 503 whose text differs by one character, say "Access Code not found or expired." with a
  // final period, ends here.
  return std::make_exception_ptr(AuthException::AuthNotSuccessfulException(
      response->internalCode(), response->message().value_or("")));
}

}  // namespace qor
