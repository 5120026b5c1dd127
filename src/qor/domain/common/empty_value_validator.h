#pragma once

#include <string_view>

#include "qor/domain/common/validator.h"

namespace qor {

// Accepts any text that is not empty. Nothing is trimmed: a text of blanks is accepted, and the
// form of a value (a URL, a token) is not examined. Stateless; one per process.
class EmptyValueValidator final : public Validator {
 public:
  EmptyValueValidator() = default;

  bool isValid(std::string_view text) const override;
};

}  // namespace qor
