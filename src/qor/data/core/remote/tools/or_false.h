#pragma once

#include <optional>

namespace qor {

// The value, or false when the service left it out or sent null.
inline bool orFalse(const std::optional<bool>& value) { return value.value_or(false); }

}  // namespace qor
