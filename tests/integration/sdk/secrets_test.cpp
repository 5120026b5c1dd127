// No secret leaves the SDK in the clear: with logging on, every sign-in kind, a refresh, a
// subscriber switch and a logout, and failures whose bodies echo the request back, leave no
// password, token, authorization code, device id or Authorization value in a log line or in a
// failure's text.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "integration/sdk/sdk_fixture.h"
#include "qor/platform/log/log.h"
#include "qor/tools/failure.h"
#include "support/log/collecting_log_writer.h"

namespace qor::testing {
namespace {

using fake::Endpoint;
using fake::Fault;

constexpr char kDeviceId[] = "device-7Qx2-vendor";
constexpr char kCode[] = "code-Zk93-single-use";

asio::awaitable<void> ignored(asio::awaitable<QorSdkToken> work) { co_await std::move(work); }

class Secrets : public SdkTest {
 protected:
  SdkUnderTestOptions options() const override { return {.enableLogging = true}; }

  void SetUp() override {
    log::Log::removeAllWriters();
    log::Log::addWriter(writer_);
    SdkTest::SetUp();
    device_->platformDeviceId = kDeviceId;
    service_.addClientIdentity(kDeviceId, kPlainUserId);
    secrets_ = {kPlainPassword, kUniversalPassword, kDeviceId, kCode,
                service_.clientAuthorizationToken()};
  }
  void TearDown() override { log::Log::removeAllWriters(); }

  // Adds what the SDK holds now and what it sent so far to the secrets looked for.
  void collectSecrets() {
    auto state = storedState();
    if (state.tokens) {
      for (const auto* value :
           {&state.tokens->currentUserToken, &state.tokens->currentUserRefreshToken,
            &state.tokens->parentUserToken, &state.tokens->parentUserRefreshToken}) {
        if (!value->empty()) secrets_.insert(*value);
      }
    }
    for (const auto& request : service_.requests()) {
      for (const auto& value : request.headerValues("Authorization")) {
        secrets_.insert(value.substr(value.find(' ') + 1));
      }
    }
  }

  // Runs `work`, which must fail, and keeps its failure's texts.
  void runFailing(asio::awaitable<void> work) {
    auto failure = failureOf(std::move(work));
    texts_.push_back(describe(failure));
    try {
      std::rethrow_exception(failure);
    } catch (const std::exception& e) {
      texts_.push_back(e.what());
    } catch (...) {
    }
  }

  void expectNoSecretShown() {
    collectSecrets();
    auto texts = writer_->lines();
    EXPECT_FALSE(texts.empty()) << "nothing was logged";
    texts.insert(texts.end(), texts_.begin(), texts_.end());
    for (const auto& secret : secrets_) {
      ASSERT_GE(secret.size(), 6u) << "too short to look for: " << secret;
      for (const auto& text : texts) {
        EXPECT_EQ(text.find(secret), std::string::npos) << "\"" << secret << "\" in:\n" << text;
      }
    }
  }

  std::shared_ptr<CollectingLogWriter> writer_ = std::make_shared<CollectingLogWriter>();
  std::set<std::string> secrets_;
  std::vector<std::string> texts_;
};

TEST_F(Secrets, NoneInLogsAlongEverySignInRefreshSwitchAndLogout) {
  signInPlain();
  collectSecrets();
  service_.addAuthorizationCode(kCode, kPlainUserId);
  run(sdk_->auth()->authWithAuthenticationCode(kCode));
  collectSecrets();
  run(sdk_->auth()->authWithClientId());
  collectSecrets();
  run(sdk_->auth()->authWithSSOId(kSsoInvitation));
  collectSecrets();
  run(sdk_->auth()->authWithSSOId(kSsoProviderId));
  signInUniversal();
  collectSecrets();
  run(sdk_->authorizedUser()->setCurrentSubscriber(kFirstSubsidiary));
  collectSecrets();
  service_.expireAccessTokens();
  run(sdk_->authorizedUser()->refreshUserProfile());
  collectSecrets();
  run(sdk_->token()->refreshToken());
  collectSecrets();
  auto jwt = service_.issueTokens(kUniversalUserId, fake::TokenKind::kJwt);
  secrets_.insert({jwt.accessToken, jwt.refreshToken});
  run(sdk_->migration()->migration(
      {MigrationTokenTypeParams::JWT_TOKEN, jwt.accessToken, jwt.tokenType, jwt.refreshToken, -1}));
  collectSecrets();
  run(sdk_->authorizedUser()->logout());

  expectNoSecretShown();
}

// A service, or a proxy in front of it, that quotes the request in its error answer: as an
// error document, as form text and as JSON in a page that is not JSON, for each sign-in kind
// and for the token refresh.
TEST_F(Secrets, NoneInLogsOrFailuresWhenAnErrorAnswerEchoesTheRequest) {
  const auto faults = [](const std::string& form, const std::string& json) {
    return std::vector<Fault>{
        Fault::errorDocument(400, "503", "Rejected: " + form),
        Fault::errorDocument(400, "503", "Rejected: " + json),
        Fault::raw(400, "text/plain", "Rejected: " + form),
        Fault::raw(403, "text/html", "<pre>" + json + "</pre>"),
        Fault::raw(500, "text/plain", "Rejected: " + form + " " + json),
    };
  };
  // The API objects outlive the operations the lambdas start.
  auto auth = sdk_->auth();
  auto token = sdk_->token();
  const auto echoes = [&](Endpoint endpoint, const std::string& form, const std::string& json,
                          const std::function<asio::awaitable<void>()>& operation) {
    for (const auto& fault : faults(form, json)) {
      service_.injectFault(endpoint, fault);
      runFailing(operation());
    }
    service_.clearFaults();
  };
  const std::string client = " Authorization: Basic " + service_.clientAuthorizationToken();
  echoes(Endpoint::kJwtToken, std::string("username=uma&password=") + kUniversalPassword + client,
         std::string("{\"username\":\"uma\",\"password\":\"") + kUniversalPassword + "\"}",
         [&] { return auth->authWithUserId(kUniversalUserName, kUniversalPassword); });
  echoes(
      Endpoint::kOauthToken,
      std::string("grant_type=password&username=") + kDeviceId + "&password=" + kDeviceId + client,
      std::string("{\"ClientIdentifier\": \"") + kDeviceId + "\"}",
      [&] { return auth->authWithClientId(); });
  service_.addAuthorizationCode(kCode, kPlainUserId);
  echoes(Endpoint::kOauthToken, std::string("grant_type=authorization_code&code=") + kCode + client,
         std::string("{code:") + kCode + "}",
         [&] { return auth->authWithAuthenticationCode(kCode); });

  signInUniversal();
  collectSecrets();
  const auto refreshToken = storedState().tokens->currentUserRefreshToken;
  echoes(Endpoint::kJwtRefresh, "refresh_token=" + refreshToken,
         "{\"refresh_token\":\"" + refreshToken + "\"}",
         [&] { return ignored(token->refreshToken()); });

  expectNoSecretShown();
}

}  // namespace
}  // namespace qor::testing
