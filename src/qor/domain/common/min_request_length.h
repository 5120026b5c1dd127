#pragma once

#include <cstdint>
#include <string_view>

namespace qor {

// Whether `text` (UTF-8) is at least `minLength` long, counted as the host's strings count: in
// UTF-16 code units (a character beyond the Basic Multilingual Plane counts two). A byte that
// does not start a well-formed UTF-8 sequence counts one unit, as its replacement character
// would. Nothing is trimmed.
bool minRequestLengthApproved(std::string_view text, int32_t minLength);

}  // namespace qor
