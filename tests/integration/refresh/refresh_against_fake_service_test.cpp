// The refresh step end to end: the SDK's client over the libcurl engine against the loopback
// fake of the service, with the real token and URL stores over in-memory platform stores.
#include <gtest/gtest.h>

#include <boost/asio.hpp>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "http/coroutine_probe.h"
#include "qor/data/core/providers/url_provider_impl.h"
#include "qor/data/core/remote/feature/auth_refresh_token_feature.h"
#include "qor/data/core/settings/auth_settings_impl.h"
#include "qor/data/core/settings/url_settings_impl.h"
#include "qor/di/http/common_http_client.h"
#include "qor/fake/fake_service.h"
#include "qor/platform/curl/curl_http_engine.h"
#include "qor/platform/in_memory_secure_store.h"
#include "qor/platform/in_memory_settings_store.h"

namespace qor::testing {
namespace {

namespace asio = boost::asio;
using fake::Endpoint;
using fake::TokenKind;
using http::HttpRequest;
using http::HttpResponse;

class ClientDevice : public DeviceProvider {
 public:
  // Takes the bare token and adds the scheme once, so authorization() returns a complete header
  // value.
  explicit ClientDevice(std::string token) : authorization_("Basic " + std::move(token)) {}
  std::string authorization() const override { return authorization_; }
  std::string userAgent() const override { return "ios/7.1"; }
  std::string deviceDescription() const override { return "integration"; }
  std::string uniqueId() const override { return "00000000-0000-4000-8000-000000000001"; }
  std::string deviceId() const override { return "device-1"; }

 private:
  std::string authorization_;
};

// User 11 reaches child user 12 through subsidiary 7, so the service has to know both users before
// a child token can be issued.
constexpr int kUserId = 11;
constexpr int kChildUserId = 12;
constexpr int kSubsidiaryId = 7;

// Connects the client to a service of its own for each test. A test stores issued tokens, expires
// them at the service and then sends; the service's request counts show how often a renewal ran,
// and the settings show what it stored.
class RefreshAgainstFakeService : public ::testing::Test {
 protected:
  void SetUp() override {
    service.addUser({.id = kUserId,
                     .userName = "ann",
                     .isUniversalUser = true,
                     .subsidiaries = {{.id = kSubsidiaryId, .childUserId = kChildUserId}}});
    service.addUser({.id = kChildUserId, .userName = "child"});
    service.start();

    auto settingsStore = std::make_shared<platform::InMemorySettingsStore>();
    auto urlSettings = std::make_shared<UrlSettingsImpl>(settingsStore);
    urlSettings->setHvUnAuthorizedUrl(service.unauthorizedBaseUrl());
    urlSettings->setHvAuthorizationUrl(service.authorizationBaseUrl());
    urlSettings->setHvAuthorizedUrl(service.authorizedBaseUrl());
    urlSettings->setJwtAuthorizationUrl(service.jwtBaseUrl());
    urls = std::make_shared<UrlProviderImpl>(urlSettings);
    settings = std::make_shared<AuthSettingsImpl>(
        settingsStore, std::make_shared<platform::InMemorySecureStore>());
    // The client gets the fixture's own lock object, which is how tests can tell from outside that
    // a renewal is still running.
    client = createHttpClient(std::make_shared<platform::CurlHttpEngine>(), false,
                              std::make_shared<ClientDevice>(service.clientAuthorizationToken()),
                              settings, urls, std::make_shared<ErrorCodeMapper>(), lock);
  }

  void signIn(TokenKind kind) {
    auto tokens = service.issueTokens(kUserId, kind);
    auto type = kind == TokenKind::kBearer ? AccessTokenType::BEARER : AccessTokenType::JWT;
    // Tokens are written straight to the settings, with no sign-in request that would show in the
    // service's counts. The last three strings are the parent set, which stays empty for a user on
    // its own tokens.
    settings->updateAccessToken(
        {tokens.accessToken, tokens.tokenType, tokens.refreshToken, type, "", "", ""});
  }

  // Runs every request concurrently and answers their outcomes once all have ended.
  std::vector<std::shared_ptr<http::testing::Probe<HttpResponse>>> sendAll(
      const std::vector<HttpRequest>& requests) {
    std::vector<std::shared_ptr<http::testing::Probe<HttpResponse>>> probes;
    // All requests are started before the context runs, so that they overlap and meet the expired
    // token together.
    for (const auto& request : requests) {
      probes.push_back(
          http::testing::startProbe<HttpResponse>(context.get_executor(), client->send(request)));
    }
    // An EXPECT is used because ASSERT can only return from a void function. If the wait runs out,
    // unfinished probes are returned and the test is marked as failed.
    EXPECT_TRUE(http::testing::runUntil(context, [&] {
      for (const auto& p : probes) {
        if (!p->done) return false;
      }
      return true;
    }));
    return probes;
  }

  HttpRequest get(const std::string& url) {
    HttpRequest request;
    request.url = url;
    return request;
  }

  // Runs the context until `done`, failing the test (not hanging) when it never holds.
  void runUntil(const std::function<bool()>& done) {
    // A failed ASSERT leaves only this helper; the test that called it goes on.
    ASSERT_TRUE(http::testing::runUntil(context, done)) << "watchdog";
  }

  HttpRequest childSubscriberTokenRequest() {
    HttpRequest request;
    request.method = "POST";
    request.url = urls->provideRetrieveJwtToken();
    request.setJsonBody(R"({"subsidiary_id":")" + std::to_string(kSubsidiaryId) + R"("})");
    // The header is read from the settings at this moment, so the tokens must be stored before the
    // request is built. A later renewal does not change it, and the client has to replace it when
    // it sends the request again.
    request.appendHeader("Authorization", settings->parentAuthorization());
    request.appendHeader("User-Agent", "ios/7.1");
    // Marks the request as signed with the parent set, so an expiry renews those tokens and leaves
    // the current ones alone.
    request.attributes.put(AuthRefreshTokenFeature::authChildSubscriberKey());
    return request;
  }

  // Members are destroyed in reverse order: the client goes first, and the service it talks to
  // goes last.
  fake::FakeService service;
  asio::io_context context;
  std::shared_ptr<UrlProviderImpl> urls;
  std::shared_ptr<AuthSettingsImpl> settings;
  std::shared_ptr<TokenRefreshLock> lock = std::make_shared<TokenRefreshLock>();
  std::shared_ptr<http::HttpClient> client;
};

struct ExpiryCase {
  const char* name;
  fake::ExpiryAnswer answer;
  TokenKind kind;
  Endpoint refreshEndpoint;
  // GoogleTest finds this function through the argument's type and prints the case's name in place
  // of its raw bytes.
  friend void PrintTo(const ExpiryCase& c, std::ostream* os) { *os << c.name; }
};

class RefreshOnExpiry : public RefreshAgainstFakeService,
                        public ::testing::WithParamInterface<ExpiryCase> {};

TEST_P(RefreshOnExpiry, ExpiredTokenIsRenewedOnceAndRequestsSucceed) {
  const auto& c = GetParam();
  service.setExpiryAnswer(c.answer);
  // A refresh token now works once. A second renewal with the same token would be refused and fail
  // requests, besides raising the count.
  service.setSingleUseRefreshTokens(true);
  signIn(c.kind);
  const auto before = settings->accessToken();
  // Only the service knows of the expiry. The settings still hold the old token, so the requests
  // below go out with it.
  service.expireAccessTokens();

  // Real transfers end in any order: most 401s land after the refresh has completed, and each
  // compares the token it carried with the stored one rather than renewing again.
  std::vector<HttpRequest> requests;
  // The 50 requests are spread over three endpoints as 17, 17 and 16.
  for (int i = 0; i < 50; ++i) {
    requests.push_back(get(i % 3 == 0   ? urls->provideUserProfile()
                           : i % 3 == 1 ? urls->provideFeatures()
                                        : urls->provideUserPermissions()));
  }
  auto probes = sendAll(requests);
  for (const auto& probe : probes) {
    probe->rethrow();
    EXPECT_EQ(probe->value->status, 200);
  }
  EXPECT_EQ(service.requestCount(c.refreshEndpoint), 1);
  const auto after = settings->accessToken();
  EXPECT_NE(after.currentUserToken, before.currentUserToken);
  // A renewal changes the token but not its kind: a JWT session stays JWT and a bearer session
  // stays bearer.
  EXPECT_EQ(after.localTokenType, before.localTokenType);
  EXPECT_FALSE(lock->isLocked());
}

// The token kind alone decides the refresh endpoint, whichever way the service reports the expiry.
// The names become test name suffixes, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Answers, RefreshOnExpiry,
    ::testing::Values(ExpiryCase{"jwt401", fake::ExpiryAnswer::kUnauthorized401, TokenKind::kJwt,
                                 Endpoint::kJwtRefresh},
                      ExpiryCase{"jwt400", fake::ExpiryAnswer::kBadRequest504, TokenKind::kJwt,
                                 Endpoint::kJwtRefresh},
                      ExpiryCase{"bearer401", fake::ExpiryAnswer::kUnauthorized401,
                                 TokenKind::kBearer, Endpoint::kOauthRefresh},
                      ExpiryCase{"bearer400", fake::ExpiryAnswer::kBadRequest504,
                                 TokenKind::kBearer, Endpoint::kOauthRefresh}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RefreshAgainstFakeService, SingleUseRefreshTokensKeepWorkingAcrossRenewals) {
  service.setSingleUseRefreshTokens(true);
  signIn(TokenKind::kJwt);
  const auto first = settings->accessToken();
  // The first round spends the original refresh token, so the second can only succeed with the one
  // that the first stored.
  for (int round = 0; round < 2; ++round) {
    service.expireAccessTokens();
    auto probes = sendAll({get(urls->provideUserProfile())});
    probes[0]->rethrow();
    EXPECT_EQ(probes[0]->value->status, 200);
  }
  EXPECT_EQ(service.requestCount(Endpoint::kJwtRefresh), 2);

  // A spent refresh token: the refresh is refused, the request fails and nothing is stored.
  auto spent = first;
  // The service never issued this access token, so the request is rejected, and the refresh that
  // follows offers the token spent in round one.
  spent.currentUserToken = "stale";
  settings->updateAccessToken(spent);
  service.expireAccessTokens();
  auto probes = sendAll({get(urls->provideUserProfile())});
  ASSERT_TRUE(probes[0]->failure);
  EXPECT_THROW(std::rethrow_exception(probes[0]->failure), CoreException::Network::Unauthorized);
  // Compares the whole set: a refused refresh may neither clear the session nor store half of a
  // new one.
  EXPECT_EQ(settings->accessToken(), spent);
  EXPECT_FALSE(lock->isLocked());
}

TEST_F(RefreshAgainstFakeService, SharedRefreshTokenIsRenewedInBothSlots) {
  service.setSingleUseRefreshTokens(true);
  // A universal user back on its own tokens: both sets hold the same single-use refresh token.
  auto parent = service.issueTokens(kUserId, TokenKind::kJwt);
  // The two halves list their fields in different orders: the current set is token, type, refresh
  // token, while the parent set is token, refresh token, type. Swapped strings would still
  // compile.
  settings->updateAccessToken({parent.accessToken, parent.tokenType, parent.refreshToken,
                               AccessTokenType::JWT_CHILD_SUBSCRIBER, parent.accessToken,
                               parent.refreshToken, parent.tokenType});
  service.expireAccessTokens();
  auto first = sendAll({get(urls->provideUserProfile())});
  first[0]->rethrow();

  const auto renewed = settings->accessToken();
  EXPECT_NE(renewed.currentUserRefreshToken, parent.refreshToken);
  // Renewing the current slot alone would leave a spent refresh token in the parent slot, and the
  // next renewal from there would be refused.
  EXPECT_EQ(renewed.parentUserRefreshToken, renewed.currentUserRefreshToken);
  EXPECT_EQ(renewed.parentUserToken, renewed.currentUserToken);

  // The switch to a subsidiary is signed with the parent set, which still works.
  auto switched = sendAll({childSubscriberTokenRequest()});
  switched[0]->rethrow();
  EXPECT_EQ(switched[0]->value->status, 200);
  // Still one: the parent token was renewed along with the current one, so the switch needed no
  // refresh of its own.
  EXPECT_EQ(service.requestCount(Endpoint::kJwtRefresh), 1);
}

TEST_F(RefreshAgainstFakeService, CancellingTheRefreshingRequestKeepsTheSession) {
  service.setSingleUseRefreshTokens(true);
  signIn(TokenKind::kJwt);
  service.expireAccessTokens();
  // Holding the answer opens the gap in which the old refresh token is spent and the new one has
  // not arrived. Losing the answer here would end the session.
  service.holdAnswers(Endpoint::kJwtRefresh);
  auto holder = http::testing::startProbe<HttpResponse>(
      context.get_executor(), client->send(get(urls->provideUserProfile())));
  // The service has spent the refresh token; its answer has not left yet.
  runUntil([&] { return service.requestCount(Endpoint::kJwtRefresh) == 1; });
  // The cancel is posted so that it runs on the context like other handlers, and the captured
  // pointer keeps the probe alive until then.
  asio::post(context, [holder] { holder->cancelNow(); });
  runUntil([&] { return holder->done; });
  // The caller sees the failure of its rejected request, not an Asio abort.
  EXPECT_THROW(holder->rethrow(), CoreException::Network::Unauthorized);

  service.releaseAnswers();
  // The renewal outlives the request that began it and holds the lock until it is done, so a free
  // lock is the sign to go on.
  runUntil([&] { return !lock->isLocked(); });
  // The renewed tokens were stored: the next expiry is renewed with them.
  service.expireAccessTokens();
  auto later = sendAll({get(urls->provideUserProfile())});
  later[0]->rethrow();
  EXPECT_EQ(later[0]->value->status, 200);
  // The second refresh was accepted, which the spent token could not have achieved.
  EXPECT_EQ(service.requestCount(Endpoint::kJwtRefresh), 2);
}

TEST_F(RefreshAgainstFakeService, ChildSubscriberTokenRequestSucceedsAfterParentRenewal) {
  auto parent = service.issueTokens(kUserId, TokenKind::kJwt);
  auto child = service.issueTokens(kUserId, TokenKind::kJwtChild, kSubsidiaryId);
  settings->updateAccessToken({child.accessToken, child.tokenType, child.refreshToken,
                               AccessTokenType::JWT_CHILD_SUBSCRIBER, parent.accessToken,
                               parent.refreshToken, parent.tokenType});
  // Both sets expire, but the request is signed with the parent's, so that is the only one renewed
  // and the child token stays as it was.
  service.expireAccessTokens();

  auto probes = sendAll({childSubscriberTokenRequest()});
  probes[0]->rethrow();
  EXPECT_EQ(probes[0]->value->status, 200);

  const auto stored = settings->accessToken();
  EXPECT_EQ(stored.currentUserToken, child.accessToken);
  EXPECT_NE(stored.parentUserToken, parent.accessToken);
  auto recorded = service.requests();
  ASSERT_FALSE(recorded.empty());
  // The last request recorded is the repeat. It must carry exactly one Authorization value, the
  // renewed one now in the settings, so the old header was replaced and not joined by a second.
  EXPECT_EQ(recorded.back().headerValues("Authorization"),
            std::vector<std::string>{settings->parentAuthorization()});
}

}  // namespace
}  // namespace qor::testing
