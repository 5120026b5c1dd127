/*
 * Feeds short texts to readLenientJson and checks either the JsonValue tree it returns or the
 * JsonDecodingException it throws. The accepting tests walk the tree by kind, key, text and
 * children, and so pin down what the reader tolerates and what it keeps unchanged. The rejecting
 * tests pin down where a failure is reported and what its message may contain. The last two hold
 * the reader to its limits on depth and on the number of values. Each test builds its own input,
 * so their order does not matter.
 */
#include "qor/json/lenient_json_reader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "qor/json/serialization_exception.h"

namespace qor::json {
namespace {

using Kind = JsonValue::Kind;
using ::testing::HasSubstr;
using ::testing::Not;

TEST(LenientJsonReader, KeepsDocumentOrderDuplicatesAndRawLiterals) {
  const JsonValue root = readLenientJson(
      " {b: 007, \"a\" : \"x\\\"y\", a: [true, null, -1.5e3, word], \"\": {}, c: \"12\"} ");
  ASSERT_EQ(root.kind, Kind::kObject);
  // The repeated key counts twice (b, a, a, the empty key, c). The assertion ends the test on a
  // shorter list, before the indexing below could run past its end.
  ASSERT_EQ(root.children.size(), 5u);
  const auto& m = root.children;
  EXPECT_EQ(m[0].key, "b");
  EXPECT_EQ(m[0].kind, Kind::kLiteral);
  // A literal keeps its spelling: read as a number, 007 would lose its zeros.
  EXPECT_EQ(m[0].text, "007");
  EXPECT_EQ(m[1].key, "a");
  EXPECT_EQ(m[1].kind, Kind::kString);
  EXPECT_EQ(m[1].text, "x\"y");
  EXPECT_EQ(m[2].key, "a");
  ASSERT_EQ(m[2].kind, Kind::kArray);
  ASSERT_EQ(m[2].children.size(), 4u);
  EXPECT_EQ(m[2].children[0].text, "true");
  EXPECT_TRUE(m[2].children[1].isNull());
  EXPECT_EQ(m[2].children[2].text, "-1.5e3");
  EXPECT_EQ(m[2].children[3].text, "word");
  EXPECT_EQ(m[3].key, "");
  EXPECT_EQ(m[3].kind, Kind::kObject);
  EXPECT_TRUE(m[3].children.empty());
  // A quoted null is a text, not null.
  EXPECT_EQ(m[4].kind, Kind::kString);
  EXPECT_FALSE(readLenientJson("\"null\"").isNull());
}

TEST(LenientJsonReader, DecodesEscapesAndRepairsInvalidText) {
  const std::string replacement = "\xEF\xBF\xBD";
  const struct {
    std::string json;
    std::string text;
  } cases[] = {
      {R"("a\/b\\\n\t\b\f\r")", "a/b\\\n\t\b\f\r"},
      {R"("\u00e9\u20AC")", "\xC3\xA9\xE2\x82\xAC"},
      {R"("\ud83d\ude00")", "\xF0\x9F\x98\x80"},
      {R"("\ud83d")", replacement},
      {R"("\ud83dx")", replacement + "x"},
      {R"("\ud83d\u0041")", replacement + "A"},
      {R"("\ude00")", replacement},
      {"\"a\xFF"
       "b\"",
       "a" + replacement + "b"},
      {"\"\xC0\xAF\"", replacement + replacement},                    // overlong '/'
      {"\"\xED\xA0\x80\"", replacement + replacement + replacement},  // encoded surrogate
      {"bare\xFE", "bare" + replacement},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    EXPECT_EQ(readLenientJson(c.json).text, c.text);
  }
}

TEST(LenientJsonReader, RejectsMalformedTextWithoutQuotingIt) {
  const std::string cases[] = {
      "",
      "   ",
      "{",
      "[",
      "{\"a\":1,}",
      "[1,]",
      "[,1]",
      "{,}",
      "{\"a\" 1}",
      "{\"a\":}",
      "{\"a\":1}}",
      "{\"a\":1} x",
      "[1 2]",
      "{\"a\":1 \"b\":2}",
      // Cut off after a complete member or item, at any depth.
      "{\"a\":1",
      "{\"a\":1 ",
      "{\"a\":1,",
      "[1",
      "[1, 2",
      "{\"a\":[1,2]",
      "{\"a\":{\"b\":\"c\"}",
      "[[1],[2]",
      ":",
      "\"\\x\"",
      "\"\\u12g4\"",
      "\"\\u12",
      "{\"access_token\":\"SECRET-unterminated",
      "{\"access_token\":SECRET-bare \"x\"}",
      "{SECRET-key \"x\"}",
      "[\"SECRET\" \"SECRET\"]",
  };
  for (const auto& text : cases) {
    SCOPED_TRACE(text);
    try {
      readLenientJson(text);
      // This records the failure without throwing, so the remaining cases still run.
      ADD_FAILURE() << "accepted";
    } catch (const JsonDecodingException& e) {
      EXPECT_THAT(e.message().value_or(""), HasSubstr("offset"));
      // The text may carry tokens, so a message gives the position and never the input.
      EXPECT_THAT(std::string(e.what()), Not(HasSubstr("SECRET")));
    }
  }
}

// Offsets count the bytes given, even where invalid UTF-8 reads as three-byte U+FFFD.
TEST(LenientJsonReader, FailureOffsetsCountTheInput) {
  // In the first case the bracket, the quote, three FF bytes, the closing quote and the space fill
  // offsets 0 to 6, so the stray 1 is at 7. Counted after the repair it would be at 13. The colon
  // in the expected text keeps 7 from matching 70.
  const struct {
    std::string json;
    std::string offset;
  } cases[] = {
      {"[\"\xFF\xFF\xFF\" 1]", "offset 7:"},
      {"{\xFE\xFE: 1 2}", "offset 7:"},
      {"[\"ok\", 1 2]", "offset 9:"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    try {
      readLenientJson(c.json);
      ADD_FAILURE() << "accepted";
    } catch (const JsonDecodingException& e) {
      EXPECT_THAT(e.message().value_or(""), HasSubstr(c.offset));
    }
  }
}

TEST(LenientJsonReader, BoundsNestingDepth) {
  const auto nested = [](int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
  };
  // The limit is inclusive: exactly kMaxJsonDepth open arrays pass, one more fails.
  EXPECT_NO_THROW(readLenientJson(nested(kMaxJsonDepth)));
  EXPECT_THROW(readLenientJson(nested(kMaxJsonDepth + 1)), JsonDecodingException);
  // Far deeper than any stack would take by plain recursion.
  EXPECT_THROW(readLenientJson(std::string(1'000'000, '[')), JsonDecodingException);
  EXPECT_THROW(readLenientJson(std::string(500'000, '{') + "a:"), JsonDecodingException);
}

TEST(LenientJsonReader, BoundsTheTreeItBuilds) {
  // kMaxJsonValues values in all: the array and its items.
  const auto array = [](std::size_t items) {
    std::string text = "[";
    for (std::size_t i = 0; i < items; ++i) text += i == 0 ? "1" : ",1";
    return text + "]";
  };
  // The array itself takes one of the values, so this many items reach the limit exactly and one
  // more item, below, exceeds it.
  const JsonValue largest = readLenientJson(array(kMaxJsonValues - 1));
  ASSERT_EQ(largest.children.size(), kMaxJsonValues - 1);
  // No spare capacity is kept once a container closes.
  EXPECT_EQ(largest.children.capacity(), largest.children.size());
  // Nested containers are trimmed too: a vector that doubles as it grows would hold room for 4
  // here.
  EXPECT_EQ(readLenientJson("{a:[1,2,3],b:{c:4}}").children[0].children.capacity(), 3u);
  EXPECT_THROW(readLenientJson(array(kMaxJsonValues)), JsonDecodingException);
}

}  // namespace
}  // namespace qor::json
