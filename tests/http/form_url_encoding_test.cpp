/*
 * Checks how text is encoded for forms byte by byte, and how encoded pairs are joined into a form
 * body or added to a URL's query.
 */
#include "qor/http/form_url_encoding.h"

#include <gtest/gtest.h>

namespace qor::http {
namespace {

TEST(FormUrlEncoding, EncodesEachByteAsTheTableSays) {
  struct Case {
    std::string input;
    std::string expected;
  };
  // The explicit length 3 keeps the leading NUL in the last input; a plain literal would end there
  // and become an empty string.
  const Case cases[] = {
      {"", ""},
      {"AZaz09", "AZaz09"},
      {"-._~", "-._~"},
      {"a b", "a+b"},
      {"&=+/?#%", "%26%3D%2B%2F%3F%23%25"},
      {"*!'()", "%2A%21%27%28%29"},
      {"\xC3\xA9", "%C3%A9"},  // é
      {"line\nnext\t", "line%0Anext%09"},
      {std::string("\0\x7F\xFF", 3), "%00%7F%FF"},
  };
  for (const auto& c : cases) EXPECT_EQ(formUrlEncode(c.input), c.expected) << c.input;
}

TEST(FormUrlEncoding, JoinsFieldsInTheirOrder) {
  EXPECT_EQ(encodeForm({}), "");
  EXPECT_EQ(encodeForm({{"grant_type", "refresh_token"},
                        {"refresh_token", "a+b/c="},
                        {"user_type", "Subscriber"}}),
            "grant_type=refresh_token&refresh_token=a%2Bb%2Fc%3D&user_type=Subscriber");
  // An empty value keeps its equals sign, and names are encoded just like values.
  EXPECT_EQ(encodeForm({{"z", ""}, {"a b", "x y"}}), "z=&a+b=x+y");
}

TEST(FormUrlEncoding, AppendsQueryParameter) {
  EXPECT_EQ(appendQueryParameter("https://h/saml/idpConfig", "key", "a b&\xC3\xA9"),
            "https://h/saml/idpConfig?key=a+b%26%C3%A9");
  EXPECT_EQ(appendQueryParameter("https://h/p?x=1", "key", "v"), "https://h/p?x=1&key=v");
  EXPECT_EQ(appendQueryParameter("https://h/p?", "key", "v"), "https://h/p?key=v");
  // The pair goes in front of the #, as text behind it would belong to the fragment.
  EXPECT_EQ(appendQueryParameter("https://h/p#frag", "key", "v"), "https://h/p?key=v#frag");
}

}  // namespace
}  // namespace qor::http
