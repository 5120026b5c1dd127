#include "qor/json/json_scalars.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "qor/json/serialization_exception.h"

namespace qor::json {

void failAt(const JsonPath& path, std::string_view expectation) {
  throw JsonDecodingException("Unexpected JSON value at " + path.text() + ": expected " +
                              std::string(expectation));
}

std::string readText(const JsonValue& value, const JsonPath& path) {
  if (value.kind != JsonValue::Kind::kString && value.kind != JsonValue::Kind::kLiteral) {
    failAt(path, "a text");
  }
  return value.text;
}

int32_t readInt32(const JsonValue& value, const JsonPath& path) {
  if (value.kind != JsonValue::Kind::kLiteral) failAt(path, "a 32-bit signed integer");
  const std::string& t = value.text;
  int32_t result = 0;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), result, 10);
  if (ec != std::errc() || end != t.data() + t.size()) failAt(path, "a 32-bit signed integer");
  return result;
}

float readFloat32(const JsonValue& value, const JsonPath& path) {
  if (value.kind != JsonValue::Kind::kLiteral) failAt(path, "a finite number");
  const std::string& t = value.text;
  // from_chars would also take "nan" and "inf": demand a digit up front.
  const std::size_t first = !t.empty() && t[0] == '-' ? 1 : 0;
  if (first >= t.size() || !((t[first] >= '0' && t[first] <= '9') || t[first] == '.')) {
    failAt(path, "a finite number");
  }
  float result = 0;
  const char* const last = t.data() + t.size();
  auto parsed = std::from_chars(t.data(), last, result, std::chars_format::general);
  if (parsed.ec == std::errc::result_out_of_range) {
    // Too small for a float reads as zero (or the nearest denormal); too large fails below.
    double wide = 0;
    parsed = std::from_chars(t.data(), last, wide, std::chars_format::general);
    if (parsed.ec == std::errc() && std::fabs(wide) < std::numeric_limits<float>::min()) {
      result = static_cast<float>(wide);
    } else {
      parsed.ec = std::errc::result_out_of_range;
    }
  }
  if (parsed.ec != std::errc() || parsed.ptr != last || !std::isfinite(result)) {
    failAt(path, "a finite number");
  }
  return result;
}

bool readBoolean(const JsonValue& value, const JsonPath& path) {
  if (value.kind == JsonValue::Kind::kLiteral || value.kind == JsonValue::Kind::kString) {
    if (value.text == "true") return true;
    if (value.text == "false") return false;
  }
  failAt(path, "a boolean");
}

}  // namespace qor::json
