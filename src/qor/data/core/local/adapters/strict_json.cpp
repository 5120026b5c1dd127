#include "qor/data/core/local/adapters/strict_json.h"

#include <limits>

#include "qor/data/core/local/adapters/column_decoding_failure.h"

namespace qor::local {

nlohmann::ordered_json parseStrictJson(const std::string& text) {
  // The parser takes a NUL byte for the end of the input and would ignore the rest; valid JSON
  // never holds a raw one.
  if (text.find('\0') != std::string::npos) {
    throw ColumnDecodingFailure("The stored text is not valid JSON");
  }
  auto value = nlohmann::ordered_json::parse(text, nullptr, /*allow_exceptions=*/false,
                                             /*ignore_comments=*/false);
  if (value.is_discarded()) throw ColumnDecodingFailure("The stored text is not valid JSON");
  return value;
}

int32_t readInt32(const nlohmann::ordered_json& value, const char* what) {
  constexpr auto kMin = std::numeric_limits<int32_t>::min();
  constexpr auto kMax = std::numeric_limits<int32_t>::max();
  if (value.is_number_integer() && !value.is_number_unsigned()) {
    auto number = value.get<int64_t>();
    if (number >= kMin && number <= kMax) return static_cast<int32_t>(number);
  } else if (value.is_number_unsigned()) {
    auto number = value.get<uint64_t>();
    if (number <= static_cast<uint64_t>(kMax)) return static_cast<int32_t>(number);
  }
  throw ColumnDecodingFailure(std::string("Expected a 32-bit integer for ") + what);
}

std::string writeCompactJson(const nlohmann::ordered_json& value) {
  return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace qor::local
