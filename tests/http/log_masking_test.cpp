#include "qor/http/log_masking.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "qor/http/http_request.h"

namespace qor::http {
namespace {

TEST(LogMasking, MasksSecretJsonFieldsOnly) {
  EXPECT_EQ(maskJson(R"({"username":"bob","password":"p\"w","keep":"x"})"),
            R"({"username":"***","password":"***","keep":"x"})");
  EXPECT_EQ(maskJson(R"({ "access_token" : "a", "token_type":"Bearer", "refresh_token":"r" })"),
            R"({ "access_token" : "***", "token_type":"Bearer", "refresh_token":"***" })");
  // Unquoted keys and bare values, as the lenient reader accepts them.
  EXPECT_EQ(maskJson("{code: 12345, ClientIdentifier:dev-1,InvitationKey:'k'}"),
            R"({code: "***", ClientIdentifier:"***",InvitationKey:"***"})");
  // A secret name inside a value, or as part of a longer key, is left alone.
  EXPECT_EQ(maskJson(R"({"note":"password","ErrorCode":"504","codes":[1]})"),
            R"({"note":"password","ErrorCode":"504","codes":[1]})");
}

TEST(LogMasking, MasksFormFieldsAndQueryKey) {
  EXPECT_EQ(maskBody("grant_type=password&username=u&password=p%26x&code=", kContentTypeForm),
            "grant_type=password&username=***&password=***&code=***");
  EXPECT_EQ(maskUrl("https://h/saml/idpConfig?key=acme+corp&x=1"),
            "https://h/saml/idpConfig?key=***&x=1");
  EXPECT_EQ(maskUrl("https://user:pw@h/p#access_token=t"), "https://***@h/p#access_token=***");
  EXPECT_EQ(maskHeaderValue("authorization", "Bearer t"), "***");
  EXPECT_EQ(maskHeaderValue("User-Agent", "ua"), "ua");
  // A redirect's target is masked like a request URL, relative or not.
  EXPECT_EQ(maskHeaderValue("location", "https://h/saml/idpConfig?key=acme&x=1"),
            "https://h/saml/idpConfig?key=***&x=1");
  EXPECT_EQ(maskHeaderValue("Content-Location", "/saml/idpConfig?key=acme"), "/saml/idpConfig?***");
}

// What a request sends in its URL is as much its own as its body: the SSO lookup's key and any
// secret field of the query or fragment count among its secrets, as sent and decoded; the user
// name and plain fields do not.
TEST(LogMasking, SecretValuesOfARequestIncludeThoseOfItsUrl) {
  HttpRequest lookup;
  lookup.method = "GET";
  lookup.url = "https://h/saml/idpConfig?x=plain-1&username=bob-the-user#code=c0de-from-url";
  lookup.addQueryParameter("key", "acme corp");
  auto values = secretValuesOf(lookup);
  for (const char* expected : {"acme+corp", "acme corp", "c0de-from-url"}) {
    EXPECT_NE(std::find(values.begin(), values.end(), expected), values.end()) << expected;
  }
  for (const char* kept : {"plain-1", "bob-the-user", "h"}) {
    EXPECT_EQ(std::find(values.begin(), values.end(), kept), values.end()) << kept;
  }
  EXPECT_EQ(maskValues("see /saml/idpConfig?key=acme+corp", values), "see /saml/idpConfig?key=***");

  // Failures mask only values long enough to be an echo; logs mask them all.
  HttpRequest shortKey;
  shortKey.url = "https://h/saml/idpConfig";
  shortKey.addQueryParameter("key", "acme");
  EXPECT_EQ(secretValuesOf(shortKey), std::vector<std::string>{"acme"});
  EXPECT_TRUE(echoedSecretValuesOf(shortKey).empty());
}

}  // namespace
}  // namespace qor::http
