// The three remote data sources through the real libcurl engine against the loopback fake of the
// service.

#include <gtest/gtest.h>

#include <algorithm>

#include "data/core/remote/remote_test_support.h"
#include "http/coroutine_probe.h"
#include "integration/sdk/unreachable_ports.h"
#include "qor/data/core/providers/url_provider_impl.h"
#include "qor/data/core/remote/auth_remote_data_source_impl.h"
#include "qor/data/core/remote/refresh_token_remote_data_source_impl.h"
#include "qor/data/core/remote/tools/json_body.h"
#include "qor/data/core/remote/user_remote_data_source_impl.h"
#include "qor/di/http/common_http_client.h"
#include "qor/fake/fake_service.h"
#include "qor/http/http_failures.h"
#include "qor/platform/curl/curl_http_engine.h"
#include "qor/platform/log/log.h"

namespace qor::testing {
namespace {

using fake::Endpoint;
using fake::Fault;
using http::testing::runUntil;
using http::testing::startProbe;

// Serves as both user name and password of the client-id sign-in, and the logging test searches
// every log line for it, so it has to be a text that no line would hold by chance.
constexpr char kDeviceId[] = "device-7c1d-secret";
constexpr int kUserId = 7;
// The first subsidiary in makeUser() names this id, and SetUp registers a user under it, so a
// child token can be requested for subsidiary 11.
constexpr int kChildUserId = 8;

fake::FakeUser makeUser() {
  fake::FakeUser user;
  user.id = kUserId;
  user.userName = "jo";
  user.password = "pw-secret";
  user.fullName = "Jo Doe";
  user.isUniversalUser = true;
  user.defaultHvUserSetupId = 5;
  user.dashboardSetupId = 3;
  user.answeringCustomQuestionOptional = true;
  user.assetFirstWorkOrderCreation = true;
  // One permission has a value and one has none, so the permission mapping also meets an absent
  // value.
  user.permissions = {{"SiteAudit", true}, {"MaskMoney", std::nullopt}};
  user.features = std::vector<std::string>{"Proposals", "InventoryManagement", "HV_Inventory"};
  // Each row lacks a different text: 11 has no second field and 12 has no third. The sign-in test
  // expects both gaps to arrive as empty strings.
  user.subsidiaries = {{11, std::nullopt, "First", kChildUserId}, {12, "B", std::nullopt, 0}};
  return user;
}

// Joins the fake service, the libcurl engine and the three data sources, which share one client.
// Requests advance only while run() drives `context_`. The tests steer behaviour through shared
// state: `authSettings_` for the stored tokens, `urlSettings_` for the addresses and `service_`
// for faults and latency.
class RemoteIntegrationTest : public ::testing::Test {
 protected:
  // The service is started before its base URLs are read, and users are added before the identity
  // and the invitation that refer to them by id. The last step builds a client without logging; a
  // test that needs other options calls build() again.
  void SetUp() override {
    service_.start();
    service_.addUser(makeUser());
    fake::FakeUser child;
    child.id = kChildUserId;
    child.userName = "child";
    service_.addUser(child);
    // Ties the device identifier to the user, which is why a sign-in with kDeviceId alone later
    // loads the profile with id 7.
    service_.addClientIdentity(kDeviceId, kUserId);
    service_.addSsoProvider("acme", "https://idp.test/sign-in");
    service_.addSsoInvitation("invite-1", kUserId);
    device_->clientToken = service_.clientAuthorizationToken();
    device_->device = kDeviceId;
    urlSettings_->unauthorized = service_.unauthorizedBaseUrl();
    urlSettings_->authorization = service_.authorizationBaseUrl();
    urlSettings_->authorized = service_.authorizedBaseUrl();
    urlSettings_->jwt = service_.jwtBaseUrl();
    build(false);
  }

  // Writers are registered for the whole process, so one left behind would go on receiving the
  // lines of later tests.
  void TearDown() override { log::Log::removeAllWriters(); }

  // May be called repeatedly: it replaces the client and all three data sources, while the engine,
  // settings and mappers stay. The client comes first because each data source is given it;
  // replacing only the client would leave them on the old one. The client and `auth_` get the same
  // `authSettings_`, so a record stored there concerns both.
  void build(bool logging, http::HttpTimeouts timeouts = kHttpClientTimeouts) {
    client_ = createHttpClient(engine_, logging, device_, authSettings_, urlProvider_,
                               errorCodeMapper_, std::make_shared<TokenRefreshLock>(), timeouts);
    auth_ = std::make_unique<AuthRemoteDataSourceImpl>(urlProvider_, client_, exceptionMapper_,
                                                       std::make_shared<AccessTokenMapper>(),
                                                       authSettings_);
    refresh_ =
        std::make_unique<RefreshTokenRemoteDataSourceImpl>(urlProvider_, client_, exceptionMapper_);
    user_ = std::make_unique<UserRemoteDataSourceImpl>(
        client_, urlProvider_, exceptionMapper_, std::make_shared<UserProfileRemoteMapper>(),
        std::make_shared<UserPermissionsRemoteMapper>(), std::make_shared<FeaturesRemoteMapper>(),
        std::make_shared<SubscriberRemoteMapper>(), std::make_shared<AppSettingsRemoteMapper>());
  }

  // Runs `work` on the test's context until it ends; rethrows its failure.
  template <class T>
  T run(asio::awaitable<T> work) {
    // The probe keeps the outcome of the coroutine, and runUntil() drives the context until that
    // outcome is there.
    auto probe = startProbe<T>(context_.get_executor(), std::move(work));
    EXPECT_TRUE(runUntil(context_, [&] { return probe->done; }));
    // A failed operation has no value to read, so its exception has to leave here, before the
    // dereference below.
    probe->rethrow();
    return *probe->value;
  }

  // Stores the tokens as a sign-in of `kind` would.
  void storeTokens(const AccessTokenData& tokens, AccessTokenType kind) {
    // Replaces the whole record and leaves its last three fields empty. The JWT test, which needs
    // those filled, writes its record itself.
    authSettings_->record =
        AccessTokenLocal{tokens.token, tokens.tokenType, tokens.refreshToken, kind, "", "", ""};
  }

  // Only returns the tokens and stores nothing: a test has to call storeTokens() before requests
  // that should be signed with them.
  AccessTokenData clientIdSignIn() {
    return run(auth_->retrieveAccessToken({{"grant_type", "password"},
                                           {"username", kDeviceId},
                                           {"password", kDeviceId},
                                           {"auth_type", "SSO"},
                                           {"user_type", "Subscriber"}},
                                          device_->userAgent(), device_->authorization()));
  }

  // Declared first and therefore destroyed last, after the data sources, the client, the engine
  // and the service.
  asio::io_context context_;
  fake::FakeService service_;
  std::shared_ptr<platform::CurlHttpEngine> engine_ = std::make_shared<platform::CurlHttpEngine>();
  std::shared_ptr<FakeUrlSettings> urlSettings_ = std::make_shared<FakeUrlSettings>();
  std::shared_ptr<FakeAuthSettings> authSettings_ = std::make_shared<FakeAuthSettings>();
  std::shared_ptr<FakeDeviceProvider> device_ = std::make_shared<FakeDeviceProvider>();
  std::shared_ptr<UrlProviderImpl> urlProvider_ = std::make_shared<UrlProviderImpl>(urlSettings_);
  std::shared_ptr<ErrorCodeMapper> errorCodeMapper_ = std::make_shared<ErrorCodeMapper>();
  std::shared_ptr<HttpExceptionMapper> exceptionMapper_ =
      std::make_shared<HttpExceptionMapper>(errorCodeMapper_);
  std::shared_ptr<http::HttpClient> client_;
  std::unique_ptr<AuthRemoteDataSourceImpl> auth_;
  std::unique_ptr<RefreshTokenRemoteDataSourceImpl> refresh_;
  std::unique_ptr<UserRemoteDataSourceImpl> user_;
};

TEST_F(RemoteIntegrationTest, SignInAndLoadTheSignedInUser) {
  EXPECT_EQ(run(auth_->getSso("acme")), "https://idp.test/sign-in");

  auto tokens = clientIdSignIn();
  EXPECT_FALSE(tokens.token.empty());
  storeTokens(tokens, AccessTokenType::BEARER);

  auto profile = run(user_->getProfile());
  EXPECT_EQ(profile.id, kUserId);
  EXPECT_EQ(profile.fullName, "Jo Doe");
  EXPECT_EQ(profile.defaultHvUserSetupId, 5);
  EXPECT_TRUE(run(user_->getUserPermissions()).isSiteAuditEnabled);
  auto features = run(user_->getFeatures());
  EXPECT_TRUE(features.isProposalsEnabled);
  EXPECT_TRUE(features.isInventoryManagementEnabled);
  EXPECT_TRUE(run(user_->isAnsweringCustomQuestionOptional(5)));
  // The 3 is the dashboardSetupId from makeUser(), asked for with subsidiary 11 and user setup 5.
  EXPECT_EQ(run(user_->getDashboardId(11, 5)), 3);
  EXPECT_EQ(run(user_->getAppSettings(5)), (AppSettingsData{5, true}));
  EXPECT_EQ(run(user_->getSubsidiaries()),
            (std::vector<SubscriberData>{{11, "", "First", false}, {12, "B", "", false}}));

  // Every signed-in request carried the stored token and the user agent, once each.
  for (const auto& request : service_.requests()) {
    // The lookup and the token request ran before storeTokens(), so they cannot carry the stored
    // token.
    if (request.endpoint == Endpoint::kSsoLookup || request.endpoint == Endpoint::kOauthToken) {
      continue;
    }
    // Comparing with a one-element list also fails when the header was sent twice, which a lookup
    // of a single value would miss.
    EXPECT_EQ(request.headerValues("Authorization"),
              std::vector<std::string>{tokens.tokenType + " " + tokens.token})
        << request.path;
    EXPECT_EQ(request.headerValues("User-Agent"), std::vector<std::string>{"ios/1.2.3"});
  }
}

TEST_F(RemoteIntegrationTest, JwtSignInChildTokenAndBothRefreshes) {
  auto jwt = run(auth_->retrieveJwtToken("jo", "pw-secret", device_->authorization()));
  // The tokens go in twice, and the order differs: token, type, refresh token at the front, but
  // token, refresh token, type at the end.
  authSettings_->record =
      AccessTokenLocal{jwt.token, jwt.tokenType,    jwt.refreshToken, AccessTokenType::JWT,
                       jwt.token, jwt.refreshToken, jwt.tokenType};
  // Subsidiary 11 belongs to the child user. The parent's record must be stored before this call,
  // and the inequality below rules out that the parent's own token came back.
  auto child = run(auth_->retrieveChildSubscriberJwtToken("11", device_->userAgent()));
  EXPECT_FALSE(child.token.empty());
  EXPECT_NE(child.token, jwt.token);

  auto renewed = run(refresh_->refreshJwtToken(jwt.refreshToken));
  EXPECT_FALSE(renewed.token.empty());
  // A count of exactly one shows that the renewal was sent once, with no repeat by the client.
  EXPECT_EQ(service_.requestCount(Endpoint::kJwtRefresh), 1);

  auto bearer = clientIdSignIn();
  // Works from the refresh token passed in; the bearer tokens were never stored, and the record
  // still holds the JWT sign-in.
  auto renewedBearer = run(refresh_->refreshAccessToken(bearer.refreshToken, device_->userAgent(),
                                                        device_->authorization()));
  EXPECT_FALSE(renewedBearer.token.empty());
  EXPECT_EQ(service_.requestCount(Endpoint::kOauthRefresh), 1);

  // run() returns a value, so an operation without one is wrapped in a coroutine that ends with
  // true. The lambda is a temporary whose captures the coroutine uses; it survives because run()
  // finishes within the same full expression.
  EXPECT_NO_THROW(run([&]() -> asio::awaitable<bool> {
    co_await auth_->ssoClientRegistration("invite-1", "device-2", "Phone");
    co_return true;
  }()));
}

TEST_F(RemoteIntegrationTest, ErrorDocumentBecomesResponse) {
  // The status and the code in the document differ on purpose: 404 has to end up as the HTTP code,
  // and the text "502" as the number 502, both as the code and in the list.
  service_.injectFault(Endpoint::kSsoLookup, Fault::errorDocument(404, "502", "Not found",
                                                                  std::vector<std::string>{"502"}));
  try {
    run(auth_->getSso("acme"));
    // Without this line a call that succeeds would skip the handler and let the test pass.
    FAIL() << "expected a failure";
  } catch (const CoreException::Network::Response& r) {
    EXPECT_EQ(r, CoreException::Network::Response(404, 502, {502}, "Not found"));
  }

  // The service's own refusal of an unknown invitation arrives the same way.
  try {
    run([&]() -> asio::awaitable<bool> {
      co_await auth_->ssoClientRegistration("nobody", "device-2", "Phone");
      co_return true;
    }());
    FAIL() << "expected a failure";
  } catch (const CoreException::Network::Response& r) {
    EXPECT_EQ(r.httpCode(), 400);
  }
}

// Without a readable error document, the failure keeps its HTTP-level type instead of becoming a
// Response. Each fault is injected for one request, so a client that silently repeated the request
// would get the good answer and fail the EXPECT_THROW.
TEST_F(RemoteIntegrationTest, ServerErrorsHtmlPagesAndDroppedConnectionsPassUnchanged) {
  service_.injectFault(Endpoint::kSsoLookup, Fault::serverError(503), 1);
  EXPECT_THROW(run(auth_->getSso("acme")), http::ServerResponseException);

  service_.injectFault(Endpoint::kSsoLookup, Fault::htmlPage(502), 1);
  EXPECT_THROW(run(auth_->getSso("acme")), http::ServerResponseException);

  // Same status as in the error document test, but the body is HTML, so the outcome is the plain
  // client error: the body decides, not the 404 alone.
  service_.injectFault(Endpoint::kSsoLookup, Fault::raw(404, "text/html", "<html>gone</html>"), 1);
  EXPECT_THROW(run(auth_->getSso("acme")), http::ClientRequestException);

  // The status is a success here, so the failure comes from turning the HTML body into the
  // expected result.
  service_.injectFault(Endpoint::kSsoLookup, Fault::raw(200, "text/html", "<html>ok</html>"), 1);
  EXPECT_THROW(run(auth_->getSso("acme")), NoTransformationFoundException);

  service_.injectFault(Endpoint::kSsoLookup, Fault::dropConnection(), 1);
  EXPECT_THROW(run(auth_->getSso("acme")), http::HttpTransportException);

  // With the faults used up, the same client answers normally, even after the dropped connection.
  EXPECT_EQ(run(auth_->getSso("acme")), "https://idp.test/sign-in");
}

TEST_F(RemoteIntegrationTest, RefusedConnectionFailsWithConnectException) {
  // Held, not a stopped service's port: a parallel test's server could take that one.
  const UnreachablePort refusing(UnreachablePort::Kind::kRefusing);
  // Changed after build(), so the test relies on the address being taken from the settings when
  // the request is made.
  urlSettings_->unauthorized = refusing.baseUrl() + "/unauth";
  EXPECT_THROW(run(auth_->getSso("acme")), http::ConnectException);
}

TEST_F(RemoteIntegrationTest, ASlowAnswerRunsIntoTheRequestTimeOut) {
  // The 1500 ms latency exceeds only the first limit of 200 ms; the other two, 10000 and 25000 ms,
  // are too long to be reached first.
  build(false, http::HttpTimeouts{std::chrono::milliseconds(200), std::chrono::milliseconds(10000),
                                  std::chrono::milliseconds(25000)});
  service_.setLatency(std::chrono::milliseconds(1500));
  EXPECT_THROW(run(auth_->getSso("acme")), http::HttpTimeoutException);
}

TEST_F(RemoteIntegrationTest, WithLoggingOnNoSecretReachesALogLine) {
  auto writer = std::make_shared<RecordingLogWriter>();
  log::Log::addWriter(writer);
  // SetUp built the client with logging off, so it has to be rebuilt before the first request that
  // should be logged.
  build(true);

  // The calls from here on pass each secret through a request or an answer: the device identifier,
  // the client token, the password and the tokens of three sign-in or renewal answers.
  run([&]() -> asio::awaitable<bool> {
    co_await auth_->ssoClientRegistration("invite-1", kDeviceId, "Phone");
    co_return true;
  }());
  auto tokens = clientIdSignIn();
  storeTokens(tokens, AccessTokenType::BEARER);
  run(user_->getProfile());
  auto renewed = run(refresh_->refreshAccessToken(tokens.refreshToken, device_->userAgent(),
                                                  device_->authorization()));
  auto jwt = run(auth_->retrieveJwtToken("jo", "pw-secret", device_->authorization()));

  // With no lines the loops below would check nothing and the test would pass without proof.
  ASSERT_FALSE(writer->lines.empty());
  const std::string secrets[] = {kDeviceId,           device_->clientToken, tokens.token,
                                 tokens.refreshToken, renewed.token,        renewed.refreshToken,
                                 jwt.token,           jwt.refreshToken,     "pw-secret"};
  for (const auto& line : writer->lines) {
    EXPECT_EQ(line.level, log::LogLevel::Verbose);
    EXPECT_EQ(line.tag, "QorSdkHttpClient");
    for (const auto& secret : secrets) {
      EXPECT_EQ(line.message.find(secret), std::string::npos) << "a secret in: " << line.message;
    }
  }
  // The lines are there, only masked.
  auto logged = [&](const std::string& text) {
    return std::any_of(writer->lines.begin(), writer->lines.end(), [&](const auto& line) {
      return line.message.find(text) != std::string::npos;
    });
  };
  EXPECT_TRUE(logged("/sso/clients/register"));
  EXPECT_TRUE(logged("Authorization: ***"));
}

TEST_F(RemoteIntegrationTest, WithLoggingOffNothingIsLogged) {
  auto writer = std::make_shared<RecordingLogWriter>();
  log::Log::addWriter(writer);
  // The writer is registered and a real request is made, so an empty list can only come from the
  // client's logging switch.
  clientIdSignIn();
  EXPECT_TRUE(writer->lines.empty());
}

}  // namespace
}  // namespace qor::testing
