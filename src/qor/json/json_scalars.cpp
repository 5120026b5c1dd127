#include "qor/json/json_scalars.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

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

namespace {

// Whether a number literal that from_chars read to its end lies below 1 in magnitude: an
// out-of-range one is then too small for the type rather than too large. Reads the literal's
// decimal exponent, however long its digits or exponent run.
bool magnitudeBelowOne(std::string_view t) {
  std::size_t i = !t.empty() && t[0] == '-' ? 1 : 0;
  const auto isDigit = [&] { return i < t.size() && t[i] >= '0' && t[i] <= '9'; };
  int64_t integerDigits = 0;  // significant ones, leading zeros left out
  int64_t zerosAfterPoint = 0;
  bool nonZero = false;
  for (; isDigit(); ++i) {
    if (nonZero || t[i] != '0') {
      nonZero = true;
      ++integerDigits;
    }
  }
  if (i < t.size() && t[i] == '.') {
    for (++i; isDigit(); ++i) {
      if (nonZero) continue;
      if (t[i] == '0') {
        ++zerosAfterPoint;
      } else {
        nonZero = true;
      }
    }
  }
  if (!nonZero) return true;
  int64_t exponent = 0;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    const bool negative = i < t.size() && t[i] == '-';
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
    constexpr int64_t kLimit = int64_t{1} << 40;  // far beyond any literal's digit count
    for (; isDigit(); ++i) exponent = std::min(kLimit, exponent * 10 + (t[i] - '0'));
    if (negative) exponent = -exponent;
  }
  const int64_t leading = integerDigits > 0 ? integerDigits - 1 : -(zerosAfterPoint + 1);
  return leading + exponent < 0;
}

}  // namespace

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
  if (parsed.ec == std::errc::result_out_of_range && parsed.ptr == last && magnitudeBelowOne(t)) {
    // Too small for a float reads as the nearest denormal, or as zero of its sign (even below
    // the double range); too large fails below.
    double wide = 0;
    const auto widened = std::from_chars(t.data(), last, wide, std::chars_format::general);
    result = widened.ec == std::errc() ? static_cast<float>(wide)
                                       : std::copysign(0.0f, first ? -1.0f : 1.0f);
    parsed.ec = std::errc();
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
