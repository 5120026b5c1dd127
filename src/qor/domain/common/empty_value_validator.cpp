/*
 * Asks for at least one UTF-16 unit, so " " passes and "" fails.
 */
#include "qor/domain/common/empty_value_validator.h"

#include "qor/domain/common/min_request_length.h"

namespace qor {

bool EmptyValueValidator::isValid(std::string_view text) const {
  return minRequestLengthApproved(text, 1);
}

}  // namespace qor
