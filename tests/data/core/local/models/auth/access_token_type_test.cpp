/*
 * Checks that text is turned into an AccessTokenType without regard to letter case but otherwise
 * exactly, and that other text ends in a NotImplementedFailure instead of a public SdkException.
 */
#include "qor/data/core/local/models/auth/access_token_type.h"

#include <gtest/gtest.h>

#include <string>

#include "qor/api/exceptions/sdk_exception.h"
#include "qor/tools/exceptions/not_implemented_failure.h"

namespace qor {
namespace {

TEST(AccessTokenType, FromIgnoresLetterCaseOnly) {
  struct Case {
    std::string text;
    AccessTokenType entry;
  };
  for (const auto& c : {Case{"bearer", AccessTokenType::BEARER}, Case{"jwt", AccessTokenType::JWT},
                        Case{"jwt-child-subscriber", AccessTokenType::JWT_CHILD_SUBSCRIBER},
                        Case{"BEARER", AccessTokenType::BEARER},
                        Case{"Bearer", AccessTokenType::BEARER}, Case{"JWT", AccessTokenType::JWT},
                        Case{"Jwt-Child-Subscriber", AccessTokenType::JWT_CHILD_SUBSCRIBER},
                        // Dotless i upper-cases to I, as a case-insensitive match allows.
                        Case{"jwt-ch\u0131ld-subscriber", AccessTokenType::JWT_CHILD_SUBSCRIBER}}) {
    EXPECT_EQ(accessTokenTypeFrom(c.text), c.entry) << c.text;
  }
  // The text written for each entry must read back as that entry.
  for (auto entry : values<AccessTokenType>()) {
    EXPECT_EQ(accessTokenTypeFrom(tokenTypeValue(entry)), entry);
  }
}

TEST(AccessTokenType, FromRejectsAnythingElse) {
  // These are near misses: spaces around a name, cut or lengthened names, the underscored
  // constant. The length 4 keeps the zero byte in the last string, which a comparison as a C
  // string would miss.
  const std::string rejected[] = {"", " bearer", "bearer ", "JWT_CHILD_SUBSCRIBER", "bear",
                                  "bearerx", "jwt-child", "jwt-child-subscriber-", "b\u00e9arer",
                                  // Overlong two-byte form of 'j'.
                                  "\xC1\xAAwt", std::string("jwt\0", 4)};
  for (const auto& text : rejected) {
    try {
      accessTokenTypeFrom(text);
      ADD_FAILURE() << "accepted '" << text << "'";
    } catch (const SdkException&) {
      // This handler stands first, so a failure that is of both types counts as public.
      ADD_FAILURE() << "must not be a public failure";
    } catch (const NotImplementedFailure& failure) {
      EXPECT_EQ(failure.message(), "An operation is not implemented.");
    }
  }
}

}  // namespace
}  // namespace qor
