/*
 * Checks the bodies sent to the sign-in and token services in several ways: the exact JSON they
 * are written as, their text form with secrets masked, the description of their fields, and what
 * they read back from JSON. Writing is compared as whole text, so key order and escaping count
 * too. Reading goes through expectDecodeCases, where a row gives either the expected record or the
 * expected failure.
 */
#include <gtest/gtest.h>

#include "decode_cases.h"
#include "qor/data/core/remote/models/params/sso/sso_client_register_remote_params.h"
#include "qor/data/core/remote/models/params/token/refresh_jwt_token_remote_params.h"
#include "qor/data/core/remote/models/params/token/retrieve_jwt_access_token_remote_params.h"
#include "qor/data/core/remote/models/response/auth/retrieve_child_subscriber_jwt_token_remote_params.h"

namespace qor {
namespace {

using json::encodeJson;
using testing::DecodeCase;
using testing::expectDecodeCases;
using testing::missing;

TEST(RequestBodies, AreWrittenWithTheirKeysInDeclarationOrder) {
  // The quotes inside the description must come out escaped, or the body would end its text too
  // early.
  EXPECT_EQ(encodeJson(SsoClientRegisterRemoteParams{"inv-1", "client-1", "Phone \"15\""}),
            R"({"InvitationKey":"inv-1","ClientIdentifier":"client-1",)"
            R"("ClientDescription":"Phone \"15\""})");
  EXPECT_EQ(encodeJson(RefreshJwtTokenRemoteParams{
                std::string(RefreshJwtTokenRemoteParams::kRefreshTokenGrantType), "r-1"}),
            R"({"grant_type":"refresh_token","refresh_token":"r-1"})");
  EXPECT_EQ(encodeJson(RetrieveJwtAccessTokenRemoteParams{"user", "pw"}),
            R"({"username":"user","password":"pw"})");
  // The id goes in as a number but is written as a JSON text, "42" and not 42.
  EXPECT_EQ(encodeJson(RetrieveChildSubscriberJwtTokenRemoteParams::forSubsidiary(42)),
            R"({"subsidiary_id":"42"})");
  // The smallest int is written as a subtraction because 2147483648 does not fit an int, so its
  // negated literal would have a wider type. The case covers a value whose sign cannot be flipped
  // within int.
  EXPECT_EQ(encodeJson(RetrieveChildSubscriberJwtTokenRemoteParams::forSubsidiary(-2147483647 - 1)),
            R"({"subsidiary_id":"-2147483648"})");
  // Text that is not valid UTF-8 still writes, never throws.
  EXPECT_EQ(encodeJson(RetrieveJwtAccessTokenRemoteParams{"u\xFF", ""}),
            "{\"username\":\"u\xEF\xBF\xBD\",\"password\":\"\"}");
}

TEST(RequestBodies, TextFormsMaskSecretsButEqualityUsesThem) {
  const RefreshJwtTokenRemoteParams refresh{"refresh_token", "SECRET-r"};
  EXPECT_EQ(refresh.toString(),
            "RefreshJwtTokenRemoteParams(grantType=refresh_token, refreshToken=" +
                std::string(kMask) + ")");
  // The two records differ only in the masked field, so equality has to use the real value and not
  // the text form.
  EXPECT_NE(refresh, (RefreshJwtTokenRemoteParams{"refresh_token", "other"}));
  EXPECT_EQ(RetrieveJwtAccessTokenRemoteParams({"me", "SECRET-pw"}).toString(),
            "RetrieveJwtAccessTokenRemoteParams(userId=me, password=" + std::string(kMask) + ")");
  // Of these three fields only the client identifier is masked; the invitation key is shown.
  EXPECT_EQ(SsoClientRegisterRemoteParams({"inv", "SECRET-device", "desc"}).toString(),
            "SsoClientRegisterRemoteParams(invitationKey=inv, clientIdentifier=" +
                std::string(kMask) + ", clientDescription=desc)");
  EXPECT_EQ(RetrieveChildSubscriberJwtTokenRemoteParams::forSubsidiary(7).toString(),
            "RetrieveChildSubscriberJwtTokenRemoteParams(subsidiaryId=7)");
}

TEST(RequestBodies, DescribeTheirSerialNameAndElements) {
  const auto d = json::describeJson<SsoClientRegisterRemoteParams>();
  EXPECT_EQ(d.serialName,
            "com.halvane.qorsdk.data.core.remote.models.params.sso.SsoClientRegisterRemoteParams");
  // Must hold before the elements are indexed, hence the assertion that ends the test.
  ASSERT_EQ(d.elements.size(), 3u);
  // Index 1 is the second field in declaration order, the same order in which the body is written.
  EXPECT_EQ(d.elements[1].key, "ClientIdentifier");
  EXPECT_FALSE(d.elements[1].optional);
}

TEST(SsoClientRegisterRemoteParams, Reads) {
  using P = SsoClientRegisterRemoteParams;
  // Keys may come in any order, the unknown Extra is skipped and a bare 12 is read as text. With
  // only InvitationKey present two fields are missing, and the first of them in declaration order
  // is the one reported.
  expectDecodeCases<P>({
      {R"({"ClientIdentifier":"c","InvitationKey":"i","ClientDescription":"d"})", P{"i", "c", "d"}},
      {R"({InvitationKey: i, ClientIdentifier: 12, ClientDescription: d, Extra: [1]})",
       P{"i", "12", "d"}},
      {R"({"InvitationKey":"i"})", missing("ClientIdentifier")},
      {R"({"InvitationKey":"i","ClientIdentifier":null,"ClientDescription":"d"})",
       "$.ClientIdentifier: expected a text, not null"},
      {R"({"InvitationKey":"i","ClientIdentifier":{},"ClientDescription":"d"})",
       "$.ClientIdentifier: expected a text"},
  });
}

TEST(RefreshJwtTokenRemoteParams, Reads) {
  using P = RefreshJwtTokenRemoteParams;
  // The grant type is not checked on reading: "password" is accepted just like the constant used
  // for writing.
  expectDecodeCases<P>({
      {R"({"refresh_token":"SECRET"})", missing("grant_type")},
      {R"({"grant_type":"password","refresh_token":"r"})", P{"password", "r"}},
  });
}

TEST(RetrieveJwtAccessTokenRemoteParams, Reads) {
  using P = RetrieveJwtAccessTokenRemoteParams;
  // An unknown key is skipped, but "Username" does not stand in for "username". A null password
  // fails instead of becoming an empty text.
  expectDecodeCases<P>({
      {R"({"username":"u","password":"p","remember":true})", P{"u", "p"}},
      {R"({"Username":"u","password":"p"})", missing("username")},
      {R"({"username":"u","password":null})", "$.password: expected a text, not null"},
  });
}

}  // namespace
}  // namespace qor
