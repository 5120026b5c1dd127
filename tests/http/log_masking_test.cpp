#include "qor/http/log_masking.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace qor::http
