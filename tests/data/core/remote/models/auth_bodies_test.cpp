/*
 * Checks how the token, single sign-on and error bodies are read, using tables of JSON text run
 * through expectDecodeCases. Each row pairs an input with the record it must give or with the text
 * of the failure it must raise. Inputs contain the marker SECRET where a decoding failure must not
 * repeat the value. Text forms and the writing of the error body are checked beside the tables.
 */
#include <gtest/gtest.h>

#include "decode_cases.h"
#include "qor/data/core/remote/models/response/auth/auth_token_remote.h"
#include "qor/data/core/remote/models/response/auth/sso_remote.h"
#include "qor/data/core/remote/models/response/error/error_code_remote.h"

namespace qor {
namespace {

using testing::expectDecodeCases;
using testing::missing;
using Codes = std::vector<std::string>;

TEST(AuthTokenRemote, Reads) {
  // Handed to expectDecodeCases in place of its default equality, and compares the three texts one
  // by one.
  const auto sameTokens = [](const AuthTokenRemote& a, const AuthTokenRemote& b) {
    return a.token == b.token && a.tokenType == b.tokenType && a.refreshToken == b.refreshToken;
  };
  // The reader is lenient: the unknown expires_in is skipped, a repeated key keeps its last value
  // ("a", then "b" gives "b"), and unquoted keys and values are accepted, so 12345 is read as
  // text. Quoted "null" is an ordinary text, unlike a bare null. With {} every field is missing,
  // yet only access_token is reported.
  expectDecodeCases<AuthTokenRemote>(
      {
          {R"({"refresh_token":"r","token_type":"bearer","access_token":"a","expires_in":3600})",
           AuthTokenRemote{"a", "bearer", "r"}},
          {R"({"access_token":"a","token_type":"bearer","access_token":"b","refresh_token":"r"})",
           AuthTokenRemote{"b", "bearer", "r"}},
          {R"({access_token: 12345, token_type: bearer, refresh_token: "null"})",
           AuthTokenRemote{"12345", "bearer", "null"}},
          {R"({"access_token":"SECRET","token_type":"bearer"})", missing("refresh_token")},
          {R"({})", missing("access_token")},
          {R"({"token_type":"bearer","refresh_token":"SECRET"})", missing("access_token")},
          // A null token must not be taken for the text "null".
          {R"({"access_token":null,"token_type":"bearer","refresh_token":"SECRET"})",
           "$.access_token: expected a text, not null"},
          {R"({"access_token":["SECRET"],"token_type":"bearer","refresh_token":"SECRET"})",
           "$.access_token: expected a text"},
          {R"(["SECRET"])", "$: expected an object"},
      },
      sameTokens);
}

TEST(SsoRemote, Reads) {
  // Keys match by exact case, so "sso" counts as an unknown key and the required one is reported
  // missing.
  expectDecodeCases<SsoRemote>({
      {R"({"SSO":"https://idp.example/login","Other":1})", SsoRemote{"https://idp.example/login"}},
      {R"({"sso":"https://idp.example/login"})", missing("SSO")},
  });
  EXPECT_EQ(SsoRemote{"x"}, SsoRemote{"x"});
  EXPECT_EQ(SsoRemote{"x"}.toString(), "SsoRemote(sso=x)");
}

TEST(ErrorCodeRemote, Reads) {
  using E = ErrorCodeRemote;
  // The codes stay texts here, and a bare 504 is read as "504". A list that is absent or null
  // gives nullopt, which is kept apart from an empty list. Failures inside the list name the
  // position counted from zero, so a bad second entry is at $.ErrorCodes[1].
  expectDecodeCases<E>({
      {R"({"ErrorCode":"504","ErrorMessage":"m"})", E{"504", std::nullopt, "m"}},
      {R"({"ErrorCode":"504","ErrorCodes":null,"ErrorMessage":"m"})", E{"504", std::nullopt, "m"}},
      {R"({"ErrorCode":"504","ErrorCodes":["503","40303"],"ErrorMessage":"m"})",
       E{"504", Codes{"503", "40303"}, "m"}},
      {R"({"ErrorCode":"504","ErrorCodes":[],"ErrorMessage":"m"})", E{"504", Codes{}, "m"}},
      {R"({"ErrorCode":504,"ErrorCodes":[503,40303],"ErrorMessage":"m"})",
       E{"504", Codes{"503", "40303"}, "m"}},
      {R"({"ErrorMessage":"m"})", missing("ErrorCode")},
      {R"({"ErrorCode":"504"})", missing("ErrorMessage")},
      {R"({"ErrorCode":"504","ErrorCodes":"503","ErrorMessage":"m"})",
       "$.ErrorCodes: expected an array"},
      {R"({"ErrorCode":"504","ErrorCodes":["503",{}],"ErrorMessage":"m"})",
       "$.ErrorCodes[1]: expected a text"},
      // The lenient reader takes a bare null in a list of texts as the text null, as it does a
      // bare word; a null text field fails all the same.
      {R"({"ErrorCode":"504","ErrorCodes":["503",null],"ErrorMessage":"m"})",
       E{"504", Codes{"503", "null"}, "m"}},
      {R"({"ErrorCode":null,"ErrorCodes":["503"],"ErrorMessage":"m"})",
       "$.ErrorCode: expected a text, not null"},
      {R"({"ErrorCode":"504","ErrorCodes":["null"],"ErrorMessage":"m"})",
       E{"504", Codes{"null"}, "m"}},
  });
  // A list that is not there prints as null, though encoding leaves its key out.
  EXPECT_EQ((E{"1", std::nullopt, "m"}).toString(),
            "ErrorCodeRemote(errorCode=1, errorCodes=null, errorMessage=m)");
}

TEST(ErrorCodeRemote, WritesTheOptionalListOnlyWhenPresent) {
  // The key is dropped rather than written as null. Reading this text back gives nullopt again, by
  // the first row of the table above.
  EXPECT_EQ(json::encodeJson(ErrorCodeRemote{"1", std::nullopt, "m"}),
            R"({"ErrorCode":"1","ErrorMessage":"m"})");
  EXPECT_EQ(json::encodeJson(ErrorCodeRemote{"1", Codes{"2"}, "m"}),
            R"({"ErrorCode":"1","ErrorCodes":["2"],"ErrorMessage":"m"})");
}

}  // namespace
}  // namespace qor
