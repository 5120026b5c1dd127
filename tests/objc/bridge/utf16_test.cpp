/*
 * Checks the conversions between UTF-8 and UTF-16 both ways, for valid text and for malformed
 * input, which is replaced instead of refused.
 */
#include "bridge/utf16.h"

#include <gtest/gtest.h>

using qor::objc::utf16FromUtf8;
using qor::objc::utf8FromUtf16;

TEST(Utf16, ValidTextRoundTrips) {
  // Characters of one to four bytes: these 10 bytes become 5 units, as the last character takes a
  // surrogate pair.
  const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
  EXPECT_EQ(utf16FromUtf8(text), u"a\u00e9\u20ac\U0001F600");
  EXPECT_EQ(utf8FromUtf16(utf16FromUtf8(text)), text);
  // The explicit length keeps the text from ending at the embedded NUL.
  EXPECT_EQ(utf16FromUtf8(std::string("\0x", 2)), std::u16string(u"\0x", 2));
}

TEST(Utf16, InvalidSequencesBecomeReplacementCharacters) {
  const std::pair<std::string, std::u16string> cases[] = {
      {"\xFF", u"\uFFFD"},
      {"\xC3", u"\uFFFD"},              // cut short
      {"\xC0\xAF", u"\uFFFD"},          // overlong two-byte form
      {"\xE0\x80\xAF", u"\uFFFD"},      // overlong three-byte form
      {"\xED\xA0\x80", u"\uFFFD"},      // an encoded surrogate
      {"\xF4\x90\x80\x80", u"\uFFFD"},  // above U+10FFFF
      {"a\x80z", u"a\uFFFDz"},
  };
  for (const auto& [bytes, units] : cases) EXPECT_EQ(utf16FromUtf8(bytes), units);
  EXPECT_EQ(utf8FromUtf16(std::u16string(1, u'\xD800')), "\xEF\xBF\xBD");
  // Split in two literals because "\xBDa" would read the `a` as a further hex digit.
  EXPECT_EQ(utf8FromUtf16(std::u16string{u'\xDC00', u'a'}),
            "\xEF\xBF\xBD"
            "a");
}
