/*
 * Follows tokens past their expiry: how an expired access token is refused and how a refresh token
 * obtains a new one. The tests take tokens straight from issueTokens, without a sign-in request,
 * and two of them then call expireAccessTokens, which leaves the refresh tokens usable. Renewal
 * has two routes, a form post for bearer tokens and a JSON post for JWT ones. The renewed access
 * token is tried on the profile endpoint to see that it works or whose it is.
 */
#include <gtest/gtest.h>

#include "fake_service_fixture.h"

namespace qor::fake::testing {
namespace {

using Json = nlohmann::json;

// Adds shortcuts for the profile request and the two refresh routes, which return the raw result
// so that a test can check refusals as well as successes.
class FakeServiceExpiryTest : public FakeServiceTest {
 protected:
  httplib::Result profile(const std::string& token) {
    return get(service_.authorizedBaseUrl() + "/users/current/profile", bearer(token));
  }

  // The token goes into the form body without encoding, so it must not contain characters such as
  // "&" or "+".
  httplib::Result formRefresh(const std::string& refreshToken) {
    return post(service_.authorizationBaseUrl() + "/oauth/token",
                "grant_type=refresh_token&refresh_token=" + refreshToken + "&user_type=Subscriber",
                "application/x-www-form-urlencoded", basic());
  }

  // Unlike the form route, this one sends no client authorization; the refresh token in the JSON
  // body is all it presents.
  httplib::Result jwtRefresh(const std::string& refreshToken) {
    return post(service_.jwtBaseUrl() + "/auth/api/mobile/token",
                Json{{"grant_type", "refresh_token"}, {"refresh_token", refreshToken}}.dump(),
                "application/json");
  }
};

TEST_F(FakeServiceExpiryTest, ExpiredBearerIsRejectedWith401AndFormRefreshRenewsIt) {
  auto tokens = service_.issueTokens(kAlice, TokenKind::kBearer);
  service_.expireAccessTokens();
  auto rejected = profile(tokens.accessToken);
  ASSERT_TRUE(rejected);
  EXPECT_EQ(rejected->status, 401);

  // A bearer refresh token is not a JWT one, and the client's own authorization is required.
  EXPECT_EQ(jwtRefresh(tokens.refreshToken)->status, 400);
  auto withoutClient = post(
      service_.authorizationBaseUrl() + "/oauth/token",
      "grant_type=refresh_token&refresh_token=" + tokens.refreshToken + "&user_type=Subscriber",
      "application/x-www-form-urlencoded");
  EXPECT_EQ(withoutClient->status, 401);

  // The two refusals above did not use up the refresh token, so it still works here.
  auto renewed = formRefresh(tokens.refreshToken);
  ASSERT_EQ(renewed->status, 200) << renewed->body;
  auto fresh = Json::parse(renewed->body);
  EXPECT_NE(fresh["access_token"], tokens.accessToken);
  // Expiry hit the tokens that existed at the time of the call; one issued afterwards is live.
  EXPECT_EQ(profile(fresh["access_token"])->status, 200);
  // The form refresh without client authorization and the successful one make two. The JWT attempt
  // went to another endpoint, and refreshes are not counted as kOauthToken.
  EXPECT_EQ(service_.requestCount(Endpoint::kOauthRefresh), 2);
  EXPECT_EQ(service_.requestCount(Endpoint::kOauthToken), 0);
}

TEST_F(FakeServiceExpiryTest, BadRequestModeCarriesCode504AndJwtRefreshKeepsTheUser) {
  // Replaces the 401 that an expired token gets by default with a 400, so a client has to
  // recognise expiry by the code in the body.
  service_.setExpiryAnswer(ExpiryAnswer::kBadRequest504);
  auto child = service_.issueTokens(kBob, TokenKind::kJwtChild, kSubsidiary);
  service_.expireAccessTokens();

  auto rejected = profile(child.accessToken);
  ASSERT_TRUE(rejected);
  EXPECT_EQ(rejected->status, 400);
  auto document = Json::parse(rejected->body);
  EXPECT_EQ(document["ErrorCode"], "504");
  EXPECT_EQ(document["ErrorCodes"], (Json{"504"}));

  auto renewed = jwtRefresh(child.refreshToken);
  ASSERT_EQ(renewed->status, 200) << renewed->body;
  auto answer = profile(Json::parse(renewed->body)["access_token"]);
  // The tokens were issued for Bob with subsidiary 70, so they act as Carol, and the refresh must
  // keep that and not fall back to Bob.
  EXPECT_EQ(Json::parse(answer->body)["UserProfile"]["UserName"], "carol");

  // The grant type is checked.
  auto wrongGrant =
      post(service_.jwtBaseUrl() + "/auth/api/mobile/token",
           Json{{"grant_type", "password"}, {"refresh_token", child.refreshToken}}.dump(),
           "application/json");
  // Refresh tokens can be reused by default, so the earlier renewal is not what causes this 400.
  EXPECT_EQ(wrongGrant->status, 400);
}

TEST_F(FakeServiceExpiryTest, SingleUseRefreshTokensAreRefusedOnSecondUse) {
  auto reusable = service_.issueTokens(kAlice, TokenKind::kJwt);
  EXPECT_EQ(jwtRefresh(reusable.refreshToken)->status, 200);
  EXPECT_EQ(jwtRefresh(reusable.refreshToken)->status, 200);

  // Set before the next pair is issued; that pair then allows one refresh, where the pair above
  // allowed two.
  service_.setSingleUseRefreshTokens(true);
  auto single = service_.issueTokens(kAlice, TokenKind::kJwt);
  EXPECT_EQ(jwtRefresh(single.refreshToken)->status, 200);
  EXPECT_EQ(jwtRefresh(single.refreshToken)->status, 400);
}

}  // namespace
}  // namespace qor::fake::testing
