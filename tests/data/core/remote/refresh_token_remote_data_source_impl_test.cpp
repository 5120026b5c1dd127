/*
 * Sends both kinds of token refresh through the client of the fixture and checks the exact
 * request, then the handling of the answer. start() runs a call until its request reaches the
 * scripted engine, the test inspects it there, and answer() lets the call finish. The two calls
 * differ in host, body format and headers, but both requests carry the circuit breaker attribute.
 */
#include "qor/data/core/remote/refresh_token_remote_data_source_impl.h"

#include "data/core/remote/remote_data_source_fixture.h"
#include "qor/data/core/remote/feature/auth_refresh_token_feature.h"
#include "qor/json/serialization_exception.h"

namespace qor::testing {
namespace {

using http::HttpHeaders;
using RefreshTokenRemoteDataSourceTest = RemoteDataSourceTest;

TEST_F(RefreshTokenRemoteDataSourceTest, FormRefreshEncodesTheTokenAndReturnsTheAnswer) {
  auto probe = start(refresh_.refreshAccessToken("a+b/c=", "ios/9", "Basic cred"));
  const auto& sent = engine_->last();
  EXPECT_EQ(sent.method, "POST");
  EXPECT_EQ(sent.url, "https://t.test/oauth/token");
  EXPECT_EQ(sent.headers, (HttpHeaders{{"Content-Type", "application/x-www-form-urlencoded"},
                                       {"Authorization", "Basic cred"},
                                       {"User-Agent", "ios/9"},
                                       {"Accept", "application/json"}}));
  // The token is percent-encoded, so "a+b/c=" becomes "a%2Bb%2Fc%3D"; in a form body a bare plus
  // would be read as a space.
  EXPECT_EQ(sent.body, "grant_type=refresh_token&refresh_token=a%2Bb%2Fc%3D&user_type=Subscriber");
  EXPECT_TRUE(sent.attributes.contains(AuthRefreshTokenFeature::circuitBreakerKey()));

  answer(200, R"({"access_token":"A","token_type":"bearer","refresh_token":"R","x":1})");
  // Raises a failure of the call first, so the value is read only after success. The unknown key
  // "x" in the answer is ignored.
  probe->rethrow();
  EXPECT_EQ(probe->value->token, "A");
  EXPECT_EQ(probe->value->tokenType, "bearer");
  EXPECT_EQ(probe->value->refreshToken, "R");
}

TEST_F(RefreshTokenRemoteDataSourceTest, JwtRefreshSendsTheTokenUnchangedWithoutAuthorization) {
  auto probe = start(refresh_.refreshJwtToken("a+b/c="));
  const auto& sent = engine_->last();
  EXPECT_EQ(sent.method, "POST");
  EXPECT_EQ(sent.url, "https://j.test/auth/api/mobile/token");
  // The stored tokens of the fixture must not leak into this request as an Authorization header.
  EXPECT_EQ(sent.headers,
            (HttpHeaders{{"Content-Type", "application/json"}, {"Accept", "application/json"}}));
  EXPECT_EQ(sent.body, R"({"grant_type":"refresh_token","refresh_token":"a+b/c="})");
  EXPECT_TRUE(sent.attributes.contains(AuthRefreshTokenFeature::circuitBreakerKey()));

  // The answer has no refresh_token, so even with status 200 the call fails with the decoding
  // exception.
  answer(200, R"({"access_token":"A","token_type":"jwt"})");
  EXPECT_THROW(probe->rethrow(), json::MissingFieldException);
}

// An empty token is written as an empty value and its key is kept. Neither call is answered, as
// only the requests matter here.
TEST_F(RefreshTokenRemoteDataSourceTest, EmptyRefreshTokenStillSendsEveryField) {
  start(refresh_.refreshAccessToken("", "ios/9", "Basic cred"));
  EXPECT_EQ(engine_->last().body, "grant_type=refresh_token&refresh_token=&user_type=Subscriber");
  start(refresh_.refreshJwtToken(""));
  EXPECT_EQ(engine_->last().body, R"({"grant_type":"refresh_token","refresh_token":""})");
}

}  // namespace
}  // namespace qor::testing
