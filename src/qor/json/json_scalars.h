#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "qor/json/json_path.h"
#include "qor/json/json_value.h"

namespace qor::json {

// Scalar readers of the lenient configuration. Each throws
// JsonDecodingException naming the path and the expected type.

// A quoted string, or a bare token as written (a number reads as its digits,
// null as the four letters: callers that must refuse null check first).
std::string readText(const JsonValue& value, const JsonPath& path);

// A bare integer literal within the 32-bit signed range; a fraction, an
// exponent or a value out of range fails rather than being cut down.
int32_t readInt32(const JsonValue& value, const JsonPath& path);

// A bare number read straight to the nearest single-precision value;
// NaN, infinities and values beyond the float range fail.
float readFloat32(const JsonValue& value, const JsonPath& path);

// true or false, bare or quoted.
bool readBoolean(const JsonValue& value, const JsonPath& path);

[[noreturn]] void failAt(const JsonPath& path, std::string_view expectation);

}  // namespace qor::json
