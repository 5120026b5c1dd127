/*
 * Turns the minimum-length check into a ValidationResult; a refusal carries the
 * EmptySsoIdentifierException instance as a value, and nothing is thrown here.
 */
#include "qor/domain/common/sso_id_validator.h"

#include "qor/api/exceptions/auth_exception.h"
#include "qor/domain/common/min_request_length.h"

namespace qor {

ValidationResult SsoIdValidator::isValid(std::string_view value) const {
  if (minRequestLengthApproved(value, kMinLength)) return ValidationResult::success();
  return ValidationResult::failure(
      AuthException::SsoException::EmptySsoIdentifierException::instance());
}

}  // namespace qor
