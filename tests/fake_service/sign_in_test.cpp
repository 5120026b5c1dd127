/*
 * Exercises the ways to obtain tokens: the form grants on /oauth/token, user id sign-in on
 * /jwt/token, and the SSO lookup and registration that lead up to a grant. The tests build on the
 * users, the "device-1" identity and the "code-1" code from the fixture's SetUp and add further
 * codes, providers or invitations where needed. Across the token requests, missing or wrong client
 * authorization gives 401, while a bad grant or bad credentials give 400. The registration test
 * joins two steps: it registers a device and then signs in with it.
 */
#include <gtest/gtest.h>

#include "fake_service_fixture.h"

namespace qor::fake::testing {
namespace {

using Json = nlohmann::json;

// One form post to the token endpoint and the status it must get; the name appears in failure
// messages to tell the rows apart.
struct GrantCase {
  const char* name;
  std::string body;
  bool clientAuthorized;
  int status;
};

TEST_F(FakeServiceTest, TokenEndpointAcceptsOnlyValidGrantsWithClientAuthorization) {
  // The device id serves as both user name and password in this grant. The failing rows below
  // change one part of it at a time, apart from the last two, which send another grant or nothing.
  const std::string clientGrant =
      "username=device-1&password=device-1&grant_type=password&auth_type=SSO&user_type=Subscriber";
  const GrantCase cases[] = {
      {"client identity", clientGrant, true, 200},
      {"client identity without Basic", clientGrant, false, 401},
      {"unknown device",
       "username=d2&password=d2&grant_type=password&auth_type=SSO&user_type=Subscriber", true, 400},
      {"password differs from device id",
       "username=device-1&password=x&grant_type=password&auth_type=SSO&user_type=Subscriber", true,
       400},
      {"missing auth_type",
       "username=device-1&password=device-1&grant_type=password&user_type=Subscriber", true, 400},
      {"unsupported grant", "grant_type=client_credentials", true, 400},
      {"empty form", "", true, 400},
  };
  for (const auto& c : cases) {
    // Without client authorization the header set is empty, so the valid grant in the second row
    // fails for that reason alone and gets 401 rather than 400.
    auto result = post(service_.authorizationBaseUrl() + "/oauth/token", c.body,
                       "application/x-www-form-urlencoded",
                       c.clientAuthorized ? basic() : httplib::Headers{});
    ASSERT_TRUE(result) << c.name;
    EXPECT_EQ(result->status, c.status) << c.name << ": " << result->body;
    if (c.status == 200) {
      auto body = Json::parse(result->body);
      EXPECT_EQ(body["token_type"], "Bearer");
      EXPECT_FALSE(body["access_token"].get<std::string>().empty());
      EXPECT_FALSE(body["refresh_token"].get<std::string>().empty());
    } else {
      // Every refusal is the service's error document.
      auto body = Json::parse(result->body);
      // Both keys must be there on 400 and 401 answers alike, so a client can parse either refusal
      // the same way.
      EXPECT_TRUE(body.contains("ErrorCode") && body.contains("ErrorMessage")) << c.name;
    }
  }
}

TEST_F(FakeServiceTest, AuthorizationCodeIsSingleUseAndFormEncodingIsDecoded) {
  // The space and the ampersand make this code depend on form decoding: "a+b%26c" has to become "a
  // b&c", or the lookup would miss it.
  service_.addAuthorizationCode("a b&c", kAlice);
  auto exchange = [&](const std::string& encodedCode) {
    return post(
        service_.authorizationBaseUrl() + "/oauth/token",
        "code=" + encodedCode + "&grant_type=authorization_code&redirect_uri=app%3A%2F%2Fcb",
        "application/x-www-form-urlencoded", basic());
  };
  EXPECT_EQ(exchange("a+b%26c")->status, 200);
  // The first exchange used the code up, so the identical request is now refused.
  EXPECT_EQ(exchange("a+b%26c")->status, 400);
  EXPECT_EQ(exchange("code-1")->status, 200);

  service_.addAuthorizationCode("code-2", kAlice);
  service_.setRedirectUri("app://other");
  EXPECT_EQ(exchange("code-2")->status, 400);
}

TEST_F(FakeServiceTest, UserIdSignInChecksClientAuthorizationAndCredentials) {
  auto attempt = [&](const Json& body, httplib::Headers headers) {
    return post(service_.authorizationBaseUrl() + "/jwt/token", body.dump(), "application/json",
                headers);
  };
  EXPECT_EQ(attempt({{"username", "alice"}, {"password", "alice-password"}}, basic())->status, 200);
  EXPECT_EQ(attempt({{"username", "alice"}, {"password", "wrong"}}, basic())->status, 400);
  // JSON keys are case-sensitive: "Username" does not count as "username", so the request lacks a
  // user name.
  EXPECT_EQ(attempt({{"Username", "alice"}, {"password", "alice-password"}}, basic())->status, 400);
  // The credentials are right in this attempt and the next, so the 401 comes from the client
  // authorization: absent here, wrong there.
  EXPECT_EQ(attempt({{"username", "alice"}, {"password", "alice-password"}}, {})->status, 401);
  EXPECT_EQ(attempt({{"username", "alice"}, {"password", "alice-password"}},
                    {{"Authorization", "Basic wrong"}})
                ->status,
            401);
  // Carol has no password: she cannot sign in with user id.
  EXPECT_EQ(attempt({{"username", "carol"}, {"password", ""}}, basic())->status, 400);
}

TEST_F(FakeServiceTest, IssuedTokensDifferPerSignIn) {
  auto first = signIn("alice", "alice-password");
  auto second = signIn("alice", "alice-password");
  EXPECT_NE(first["access_token"], second["access_token"]);
  EXPECT_NE(first["refresh_token"], second["refresh_token"]);
  // Access and refresh tokens must differ even within one answer, so that one cannot be mistaken
  // for the other.
  EXPECT_NE(first["access_token"], first["refresh_token"]);
}

TEST_F(FakeServiceTest, SsoLookupAnswersUrlOrDataNotFound) {
  service_.addSsoProvider("acme corp", "https://idp.example/sign-in");
  // The plus sign in the query stands for a space, so this finds the provider stored as "acme
  // corp". The client sends the URL as written, which leaves the decoding to the service.
  auto found = get(service_.unauthorizedBaseUrl() + "/saml/idpConfig?key=acme+corp");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->status, 200);
  EXPECT_EQ(Json::parse(found->body), (Json{{"SSO", "https://idp.example/sign-in"}}));

  auto missing = get(service_.unauthorizedBaseUrl() + "/saml/idpConfig?key=other");
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->status, 404);
  // Braces around one string build a one-element array, so this expects ["502"] and not the plain
  // text "502".
  EXPECT_EQ(Json::parse(missing->body)["ErrorCodes"], (Json{"502"}));
}

TEST_F(FakeServiceTest, SsoRegistrationEnablesTheClientIdentityGrant) {
  // The invitations belong to different users, which the check for a device already taken by
  // someone else relies on.
  service_.addSsoInvitation("invite-1", kAlice);
  service_.addSsoInvitation("invite-2", kBob);
  auto registration = [&](const std::string& key, const std::string& client) {
    Json body{{"InvitationKey", key}, {"ClientIdentifier", client}, {"ClientDescription", "Phone"}};
    return post(service_.authorizedBaseUrl() + "/sso/clients/register", body.dump(),
                "application/json");
  };
  auto messageOf = [](const httplib::Result& result) {
    return Json::parse(result->body)["ErrorMessage"].get<std::string>();
  };

  // This has to succeed first: it ties "device-9" to Alice, which both the "taken" case and the
  // final sign-in need.
  EXPECT_EQ(registration("invite-1", "device-9")->status, 200);
  auto slash = registration("invite-1", "dev/9");
  EXPECT_EQ(slash->status, 400);
  // The invitation key was accepted a moment ago, and the message must still name the slash, not
  // the key.
  EXPECT_EQ(messageOf(slash), "Invalid client identifier: '/' is not allowed");
  auto unknown = registration("nope", "device-10");
  EXPECT_EQ(messageOf(unknown), "Access Code not found or expired");
  // Bob's invitation is valid, but "device-9" already belongs to Alice, so the conflict is between
  // users.
  auto taken = registration("invite-2", "device-9");
  EXPECT_EQ(messageOf(taken), "Client already registered to another user");

  // The fixture never added "device-9" as a client identity, so a 200 here proves that
  // registration created it.
  auto signInResult = post(
      service_.authorizationBaseUrl() + "/oauth/token",
      "username=device-9&password=device-9&grant_type=password&auth_type=SSO&user_type=Subscriber",
      "application/x-www-form-urlencoded", basic());
  EXPECT_EQ(signInResult->status, 200);
}

}  // namespace
}  // namespace qor::fake::testing
