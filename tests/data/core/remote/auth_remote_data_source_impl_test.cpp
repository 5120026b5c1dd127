/*
 * Each test starts one token or sign-on call, reads the request that the scripted engine recorded
 * last, then feeds it an answer and checks the value or failure held by the probe. The order
 * matters: the request is there to inspect once the call has started, and the probe has a result
 * to read once the answer is in. Between them the tests fix the exact URLs, headers and bodies
 * sent, and which malformed or rejected answers turn into which exception.
 */
#include "qor/data/core/remote/auth_remote_data_source_impl.h"

#include "data/core/remote/remote_data_source_fixture.h"
#include "qor/data/core/remote/feature/auth_refresh_token_feature.h"
#include "qor/data/core/remote/tools/json_body.h"
#include "qor/http/http_failures.h"
#include "qor/json/serialization_exception.h"

namespace qor::testing {
namespace {

using http::HttpHeaders;

// The scope member has no counterpart in the expected data, so a parse that refused unknown
// members would fail the tests that use this answer.
const char* kTokenAnswer =
    R"({"access_token":"A1","token_type":"bearer","refresh_token":"R1","scope":"x"})";
const AccessTokenData kTokenData{"A1", "bearer", "R1"};

using AuthRemoteDataSourceTest = RemoteDataSourceTest;

TEST_F(AuthRemoteDataSourceTest, GetSsoSendsTheEncodedKeyAndReturnsTheSsoMember) {
  // The key is form-encoded: the space becomes a plus, the ampersand %26, and é its two UTF-8
  // bytes, %C3%A9. A raw ampersand would end the parameter early.
  auto probe = start(auth_.getSso("a b&é"));
  const auto& sent = engine_->last();
  EXPECT_EQ(sent.method, "GET");
  EXPECT_EQ(sent.url, "https://u.test/saml/idpConfig?key=a+b%26%C3%A9");
  EXPECT_EQ(sent.headers, (HttpHeaders{{"Accept", "application/json"}}));
  EXPECT_EQ(sent.body, "");
  EXPECT_EQ(sent.timeouts.request, std::chrono::milliseconds(25000));
  EXPECT_EQ(sent.timeouts.connect, std::chrono::milliseconds(10000));
  EXPECT_EQ(sent.timeouts.socket, std::chrono::milliseconds(25000));

  // An empty SSO string is a valid result, not a failure, and the charset parameter does not stop
  // the answer from being taken as JSON.
  answer(200, R"({"SSO":"","Other":1})", "application/json; charset=utf-8");
  ASSERT_TRUE(probe->done);
  probe->rethrow();
  EXPECT_EQ(probe->value, "");
}

TEST_F(AuthRemoteDataSourceTest, SsoClientRegistrationPostsItsJsonBodyAndIgnoresTheAnswer) {
  // The wrapper ends in a bool so that the probe has a value to hold; that it finishes is the
  // whole result.
  auto probe = start([&]() -> asio::awaitable<bool> {
    co_await auth_.ssoClientRegistration("inv", "device-1", "Phone \"X\"");
    co_return true;
  }());
  const auto& sent = engine_->last();
  EXPECT_EQ(sent.method, "POST");
  EXPECT_EQ(sent.url, "https://a.test/api/sso/clients/register");
  EXPECT_EQ(sent.headers,
            (HttpHeaders{{"Content-Type", "application/json"}, {"Accept", "application/json"}}));
  EXPECT_EQ(
      sent.body,
      R"({"InvitationKey":"inv","ClientIdentifier":"device-1","ClientDescription":"Phone \"X\""})");

  // Neither the body nor its type could be read as JSON, so finishing without a failure shows that
  // the answer is not parsed.
  answer(204, "not json at all", "text/plain");
  ASSERT_TRUE(probe->done);
  probe->rethrow();
}

TEST_F(AuthRemoteDataSourceTest, RetrieveAccessTokenPostsTheFormInTheCallersOrder) {
  // The plus in dev+1 must go out as %2B, since a form decoder reads a bare plus as a space. A
  // field with an empty value keeps its name and equals sign.
  auto probe = start(auth_.retrieveAccessToken(
      {{"grant_type", "password"}, {"username", "dev+1"}, {"auth_type", ""}}, "ios/9",
      "Basic cred"));
  const auto& sent = engine_->last();
  EXPECT_EQ(sent.method, "POST");
  EXPECT_EQ(sent.url, "https://t.test/oauth/token");
  EXPECT_EQ(sent.headers, (HttpHeaders{{"Content-Type", "application/x-www-form-urlencoded"},
                                       {"Authorization", "Basic cred"},
                                       {"User-Agent", "ios/9"},
                                       {"Accept", "application/json"}}));
  EXPECT_EQ(sent.body, "grant_type=password&username=dev%2B1&auth_type=");

  answer(200, kTokenAnswer);
  ASSERT_TRUE(probe->done);
  probe->rethrow();
  EXPECT_EQ(probe->value, kTokenData);
}

TEST_F(AuthRemoteDataSourceTest, RetrieveAccessTokenWithNoFieldsSendsAnEmptyForm) {
  // An empty form still declares its content type, so the server sees a form without fields.
  start(auth_.retrieveAccessToken({}, "ios/9", "Basic cred"));
  EXPECT_EQ(engine_->last().body, "");
  EXPECT_EQ(engine_->last().header("Content-Type"), "application/x-www-form-urlencoded");
}

TEST_F(AuthRemoteDataSourceTest, RetrieveJwtTokenSendsCredentialsWithoutUserAgent) {
  auto probe = start(auth_.retrieveJwtToken("jo", "p@ss", "Basic cred"));
  const auto& sent = engine_->last();
  EXPECT_EQ(sent.method, "POST");
  EXPECT_EQ(sent.url, "https://t.test/jwt/token");
  // The whole header set is compared, so an added User-Agent would fail here.
  EXPECT_EQ(sent.headers, (HttpHeaders{{"Content-Type", "application/json"},
                                       {"Authorization", "Basic cred"},
                                       {"Accept", "application/json"}}));
  EXPECT_EQ(sent.body, R"({"username":"jo","password":"p@ss"})");

  answer(200, kTokenAnswer);
  probe->rethrow();
  EXPECT_EQ(probe->value, kTokenData);
}

TEST_F(AuthRemoteDataSourceTest, ChildSubscriberTokenUsesTheParentAuthorizationAndMarker) {
  // With this kind stored, the call must sign with the parent's authorization, not with the
  // child's own token.
  authSettings_->record->localTokenType = AccessTokenType::JWT_CHILD_SUBSCRIBER;
  auto probe = start(auth_.retrieveChildSubscriberJwtToken("42", "ios/9"));
  const auto& sent = engine_->last();
  EXPECT_EQ(sent.method, "POST");
  EXPECT_EQ(sent.url, "https://t.test/jwt/token");
  EXPECT_EQ(sent.headers, (HttpHeaders{{"Content-Type", "application/json"},
                                       {"Authorization", "Parent ptok"},
                                       {"User-Agent", "ios/9"},
                                       {"Accept", "application/json"}}));
  EXPECT_EQ(sent.body, R"({"subsidiary_id":"42"})");
  // The child marker makes a rejection renew the parent tokens. The circuit breaker must be
  // absent, because a request that carries it fails on a 401 instead of refreshing.
  EXPECT_TRUE(sent.attributes.contains(AuthRefreshTokenFeature::authChildSubscriberKey()));
  EXPECT_FALSE(sent.attributes.contains(AuthRefreshTokenFeature::circuitBreakerKey()));

  answer(200, kTokenAnswer);
  probe->rethrow();
  EXPECT_EQ(probe->value, kTokenData);
}

TEST_F(AuthRemoteDataSourceTest, TokenAnswersMissingAMemberOrNotJsonFailUnchanged) {
  auto missing = start(auth_.retrieveJwtToken("jo", "p", "Basic c"));
  answer(200, R"({"access_token":"A","token_type":"t"})");
  EXPECT_THROW(missing->rethrow(), json::MissingFieldException);

  // A member that is present but null fails as well; it is not read as an empty string.
  auto null = start(auth_.retrieveJwtToken("jo", "p", "Basic c"));
  answer(200, R"({"access_token":"A","token_type":null,"refresh_token":"R"})");
  EXPECT_THROW(null->rethrow(), json::SerializationException);

  auto text = start(auth_.getSso("k"));
  // The body is valid JSON, but its declared type rules out the conversion.
  answer(200, R"({"SSO":"x"})", "text/plain");
  EXPECT_THROW(text->rethrow(), NoTransformationFoundException);
}

TEST_F(AuthRemoteDataSourceTest, ClientErrorWithErrorDocumentBecomesResponse) {
  auto probe = start(auth_.getSso("k"));
  // The codes arrive as strings and are compared as numbers: "502" becomes 502, next to the HTTP
  // status 404.
  answer(404, R"({"ErrorCode":"502","ErrorCodes":["502"],"ErrorMessage":"m"})");
  try {
    probe->rethrow();
    FAIL() << "expected a failure";
  } catch (const CoreException::Network::Response& r) {
    EXPECT_EQ(r, CoreException::Network::Response(404, 502, {502}, "m"));
  }

  // Without a readable error document the plain HTTP failure comes through.
  auto page = start(auth_.getSso("k"));
  answer(404, "<html>no</html>", "text/html");
  EXPECT_THROW(page->rethrow(), http::ClientRequestException);

  // A 500 keeps its server failure even with a well-formed error document; the conversion applies
  // to the client error above.
  auto server = start(auth_.getSso("k"));
  answer(500, R"({"ErrorCode":"502","ErrorMessage":"m"})");
  EXPECT_THROW(server->rethrow(), http::ServerResponseException);
}

}  // namespace
}  // namespace qor::testing
