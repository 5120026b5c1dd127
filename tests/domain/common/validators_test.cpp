/*
 * Pins the edge cases of three text checks: a minimum length counted in UTF-16 code units, an
 * emptiness check that answers a Boolean, and an identifier check whose result carries its own
 * failure. Blanks count as content in all three, so a minimum of one refuses the empty text and
 * accepts a single space.
 */
#include <gtest/gtest.h>

#include <string>

#include "qor/api/exceptions/auth_exception.h"
#include "qor/domain/common/empty_value_validator.h"
#include "qor/domain/common/min_request_length.h"
#include "qor/domain/common/sso_id_validator.h"
#include "qor/domain/common/validation_result_exception.h"

namespace qor {
namespace {

TEST(MinRequestLengthApproved, CountsUtf16CodeUnits) {
  struct Case {
    std::string text;
    int32_t units;  // its length in UTF-16 code units
  };
  const Case cases[] = {
      {"", 0},
      {" ", 1},
      {"   ", 3},
      {"abc", 3},
      {"\xC3\xA9", 1},          // é: two bytes, one unit
      {"\xE2\x82\xAC", 1},      // €: three bytes, one unit
      {"\xF0\x9F\x98\x80", 2},  // an emoji: a surrogate pair
      {"a\xF0\x9F\x98\x80"
       "b",
       4},
      {"\xFF", 1},      // malformed: one replacement character
      {"\xF0\x9F", 2},  // truncated sequence: one unit per byte
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_TRUE(minRequestLengthApproved(c.text, c.units));
    // Asking for one unit more pins the count from both sides: "abc" passes at 3 and must fail at
    // 4.
    EXPECT_FALSE(minRequestLengthApproved(c.text, c.units + 1));
  }
  // A negative minimum is met even by the empty text.
  EXPECT_TRUE(minRequestLengthApproved("", -1));
}

TEST(EmptyValueValidator, OnlyTheEmptyTextIsRefused) {
  EmptyValueValidator validator;
  EXPECT_FALSE(validator.isValid(""));
  EXPECT_TRUE(validator.isValid(" "));
  EXPECT_TRUE(validator.isValid("\t"));
  EXPECT_TRUE(validator.isValid("https://example.test/"));
}

TEST(SsoIdValidator, EmptyIdentifierFailsWithTheSharedEmptySsoIdentifierFailure) {
  SsoIdValidator validator;
  EXPECT_EQ(SsoIdValidator::kMinLength, 1);
  EXPECT_TRUE(validator.isValid("a").isSuccess());
  EXPECT_TRUE(validator.isValid(" ").isSuccess());
  const auto refused = validator.isValid("");
  ASSERT_FALSE(refused.isSuccess());
  // The failure has to be the shared instance itself, not a new exception of the same type.
  EXPECT_EQ(exception(refused),
            AuthException::SsoException::EmptySsoIdentifierException::instance());
}

}  // namespace
}  // namespace qor
