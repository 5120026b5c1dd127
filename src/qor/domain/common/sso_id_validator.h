#pragma once

#include <cstdint>
#include <string_view>

#include "qor/domain/common/result_validator.h"

namespace qor {

// Checks an SSO identifier before the lookup: shorter than kMinLength fails with
// AuthException::SsoException::EmptySsoIdentifierException. Stateless.
class SsoIdValidator final : public ResultValidator {
 public:
  static constexpr int32_t kMinLength = 1;

  SsoIdValidator() = default;

  ValidationResult isValid(std::string_view value) const override;
};

}  // namespace qor
