#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace qor::local {

// Standard JSON only, the whole text (a NUL byte anywhere fails), document order
// kept; throws ColumnDecodingFailure without quoting the input.
nlohmann::ordered_json parseStrictJson(const std::string& text);

// An integer literal within 32 bits; a fraction, text, null or larger number fails.
int32_t readInt32(const nlohmann::ordered_json& value, const char* what);

// Compact output that never throws on invalid UTF-8.
std::string writeCompactJson(const nlohmann::ordered_json& value);

}  // namespace qor::local
