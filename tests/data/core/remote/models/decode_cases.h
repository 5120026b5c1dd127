#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "qor/json/json_binding.h"

namespace qor::testing {

// Secret-looking values in case inputs carry this marker; no failure message may show it.
inline constexpr std::string_view kSecretMarker = "SECRET";

// One row of a body's table: the JSON text in, and either the record it reads
// as or the failure it raises. A failure text starting with "Field '" is the
// exact missing-field message; any other is a fragment of the decoding
// failure's message (its path and expectation).
template <class T>
struct DecodeCase {
  std::string json;
  std::variant<T, std::string> expected;
};

template <class T, class Equal = std::equal_to<>>
void expectDecodeCases(const std::vector<DecodeCase<T>>& cases, Equal equal = {}) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    if (const T* record = std::get_if<T>(&c.expected)) {
      try {
        EXPECT_TRUE(equal(json::decodeJson<T>(c.json), *record));
      } catch (const json::SerializationException& e) {
        ADD_FAILURE() << "read failed: " << e.what();
      }
      continue;
    }
    const auto& failure = std::get<std::string>(c.expected);
    try {
      json::decodeJson<T>(c.json);
      ADD_FAILURE() << "read succeeded, expected: " << failure;
    } catch (const json::MissingFieldException& e) {
      EXPECT_EQ(e.message().value_or(""), failure);
    } catch (const json::JsonDecodingException& e) {
      const std::string message = e.message().value_or("");
      EXPECT_THAT(message, ::testing::HasSubstr(failure));
      EXPECT_THAT(message, ::testing::Not(::testing::HasSubstr(std::string(kSecretMarker))));
    }
  }
}

inline std::string missing(std::string_view key) {
  return "Field '" + std::string(key) + "' is required, but it was missing";
}

}  // namespace qor::testing
