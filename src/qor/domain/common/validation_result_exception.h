#pragma once

#include <exception>

#include "qor/domain/common/result_validator.h"

namespace qor {

// The failure a refused ValidationResult holds, to be rethrown by the caller. Only for results
// that are not a success (for a success it is null).
inline std::exception_ptr exception(const ValidationResult& result) { return result.exception(); }

}  // namespace qor
