/*
 * Sets up an HTTP client over a scripted engine, so that tests can drive a token refresh step by
 * step without a network. RefreshStepTest hands its in-memory settings, fixed providers and
 * refresh lock to both the signing hook and the refresh feature, and keeps them as members; a test
 * can thus change the stored record and see the next request use it. Requests run as probes on one
 * io_context: a test starts them, pumps the context and answers them by index through the engine.
 * The helpers at the end turn the exception a probe holds into a typed failure.
 */
#pragma once

#include <gtest/gtest.h>

#include <boost/asio.hpp>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "http/coroutine_probe.h"
#include "http/scripted_http_engine.h"
#include "qor/data/core/remote/feature/auth_refresh_token_feature.h"
#include "qor/http/http_client.h"
#include "qor/platform/secure_store.h"
#include "qor/tools/exceptions/not_implemented_failure.h"

namespace qor::testing {

namespace asio = boost::asio;
using http::HttpRequest;
using http::HttpResponse;
using http::testing::Probe;
using http::testing::ScriptedHttpEngine;

inline constexpr char kProfileUrl[] = "https://api.test/users/current/profile";
inline constexpr char kFeaturesUrl[] = "https://api.test/users/features";
// Serves both retrieving and refreshing the access token in FixedUrlProvider, so the URL alone
// does not tell those two requests apart. The JWT refresh has its own host.
inline constexpr char kOauthUrl[] = "https://auth.test/oauth/token";
inline constexpr char kJwtTokenUrl[] = "https://auth.test/jwt/token";
inline constexpr char kJwtRefreshUrl[] = "https://jwt.test/auth/api/mobile/token";

// The token store in memory; nothing stored until a record is put.
class MemoryAuthSettings : public AuthSettings {
 public:
  // Empty means signed out: isAuthorized() is false, the token texts are empty and accessToken()
  // throws.
  std::optional<AccessTokenLocal> record;
  // Counts calls of updateAccessToken only. Assigning record directly leaves it alone, so a test
  // can seed a record and then count just the stores made by the code under test.
  int updates = 0;
  bool unwritable = false;  // checkTokensWritable fails

  void setCurrentSubscriberId(const std::string&) override {}
  void updateAccessToken(const AccessTokenLocal& model) override {
    record = model;
    ++updates;
  }
  std::string token() override { return record ? record->currentUserToken : ""; }
  bool isAuthorized() override { return record.has_value(); }
  // Without a record this is a single blank, the same text that an empty type and an empty token
  // would give, and not an empty string.
  std::string parentAuthorization() override {
    return record ? record->parentUserTokenType + " " + record->parentUserToken : " ";
  }
  void clear() override { record.reset(); }
  void clearForLogout() override { clear(); }
  // Throws rather than returning an empty record, so a caller has to handle the signed-out state
  // itself.
  AccessTokenLocal accessToken() override {
    if (!record) throw NotImplementedFailure();
    return *record;
  }
  // Ignored, since the signed-in state follows from record alone.
  void setIsAuthorized(bool) override {}
  // With jwtRecord() stored this gives "Bearer old-access".
  std::string authorization() override {
    return record ? record->currentUserTokenType + " " + record->currentUserToken : " ";
  }
  std::string refreshToken() override { return record ? record->currentUserRefreshToken : ""; }
  // Only this check looks at the flag. updateAccessToken still stores while it is set, so code
  // that skips the check shows up in updates.
  void checkTokensWritable() override {
    if (unwritable) throw platform::SecureStoreException("secure store: cannot take a change");
  }
  std::string currentSubscriberId() override { return ""; }
  bool isAccountIncomplete() override { return false; }
  void setAccountIncomplete(bool) override {}
  void setAuthorizedAndComplete() override {}
};

// Constant answers, so tests can write the expected headers as literals. Its authorization is a
// Basic value, unlike the Bearer one of a jwtRecord(), which shows which of the two a request was
// sent with.
class FixedDeviceProvider : public DeviceProvider {
 public:
  std::string authorization() const override { return "Basic app-secret"; }
  std::string userAgent() const override { return "ios/7.1"; }
  std::string deviceDescription() const override { return "test device"; }
  std::string uniqueId() const override { return "00000000-0000-4000-8000-000000000000"; }
  std::string deviceId() const override { return "device-id"; }
};

class FixedUrlProvider : public UrlProvider {
 public:
  std::string provideSso() const override { return "https://sso.test/saml/idpConfig"; }
  std::string provideRefreshJwtToken() const override { return kJwtRefreshUrl; }
  std::string provideUserProfile() const override { return kProfileUrl; }
  std::string provideSubsidiaries() const override {
    return "https://api.test/subscribers/current/subsidiaries";
  }
  std::string provideRetrieveAccessToken() const override { return kOauthUrl; }
  std::string provideUserPermissions() const override {
    return "https://api.test/applicationaccess";
  }
  // The signing hook of RefreshStepTest signs a request only when its URL contains one of these.
  // The subsidiaries URL is not listed, so that hook leaves such a request as it is.
  std::vector<std::string> provideAuthorizationUrls() const override {
    return {kProfileUrl, provideUserPermissions(), kFeaturesUrl};
  }
  std::string provideRefreshToken() const override { return kOauthUrl; }
  std::string provideRequestSetup() const override { return ""; }
  std::string provideDashboardUserSettings() const override { return ""; }
  std::string provideSsoClientRegistration() const override { return ""; }
  std::string provideFeatures() const override { return kFeaturesUrl; }
  std::vector<std::string> provideUnAuthorizationUrls() const override { return {}; }
  std::string provideRetrieveJwtToken() const override { return kJwtTokenUrl; }
  std::string provideDashboardSettings() const override { return ""; }
  std::string provideStoreListForSubscriber() const override { return ""; }
};

inline AccessTokenLocal jwtRecord(std::string token = "old-access") {
  return {std::move(token), "Bearer", "old-refresh", AccessTokenType::JWT, "", "", ""};
}

// Pastes the values in unescaped, so they must hold no quotes or backslashes. For "a" and "r" the
// result is {"access_token":"a","token_type":"Bearer","refresh_token":"r"}.
inline std::string tokenAnswer(const std::string& access, const std::string& refresh,
                               const std::string& type = "Bearer") {
  return R"({"access_token":")" + access + R"(","token_type":")" + type + R"(","refresh_token":")" +
         refresh + R"("})";
}

inline http::HttpHeaders jsonType() { return {{"Content-Type", "application/json"}}; }

// A client over the scripted engine, configured as the SDK's: a hook that signs the signed-in
// URLs with the stored authorization and the user agent, then the refresh step last.
class RefreshStepTest : public ::testing::Test {
 protected:
  RefreshStepTest() {
    // Local copies of the shared pointers, so that the hook can capture them by value and share
    // ownership instead of reaching them through the fixture.
    auto urls = urlProvider;
    auto auth = settings;
    auto device = deviceProvider;
    http::HttpClientConfig config;
    config.defaultRequestHooks.push_back([urls, auth, device](HttpRequest& request) {
      for (const auto& entry : urls->provideAuthorizationUrls()) {
        // A substring match, so a URL with a query after the entry is signed too. The return after
        // the first match keeps the headers from being appended twice.
        if (request.url.find(entry) != std::string::npos) {
          // Read on each run of the hook, so a request built after a refresh carries the new
          // token.
          request.appendHeader("Authorization", auth->authorization());
          request.appendHeader("User-Agent", device->userAgent());
          return;
        }
      }
    });
    // This lambda captures by reference, the constructor's locals included, so it must have run
    // before the constructor returns. The feature goes into config before config is moved into the
    // client.
    AuthRefreshTokenFeature::install(AuthRefreshTokenFeature::prepare([&](auto& c) {
                                       c.deviceProvider = device;
                                       c.authSettings = auth;
                                       c.urlProvider = urls;
                                       c.errorCodeMapper = std::make_shared<ErrorCodeMapper>();
                                       c.refreshLock = lock;
                                     }),
                                     config);
    client = std::make_shared<http::HttpClient>(engine, std::move(config));
  }

  std::shared_ptr<Probe<HttpResponse>> send(HttpRequest request) {
    return http::testing::startProbe<HttpResponse>(context.get_executor(),
                                                   client->send(std::move(request)));
  }
  std::shared_ptr<Probe<HttpResponse>> get(const std::string& url) {
    HttpRequest request;
    // The method is left at the default of HttpRequest.
    request.url = url;
    return send(std::move(request));
  }
  void pump() { http::testing::pump(context); }

  // A GET of the profile and one of the features, both rejected with 401: the first holds the
  // lock with its refresh pending (request 2), the second waits for the lock.
  std::pair<std::shared_ptr<Probe<HttpResponse>>, std::shared_ptr<Probe<HttpResponse>>>
  holderAndWaiter() {
    auto holder = get(kProfileUrl);
    auto waiter = get(kFeaturesUrl);
    // Both requests must have reached the engine before they can be answered; started in this
    // order, the profile is request 0 and the features request 1.
    pump();
    engine->respond(0, 401);
    engine->respond(1, 401);
    pump();
    // Two rejected requests plus a single refresh make 3. A waiter that started a refresh of its
    // own would make it 4.
    EXPECT_EQ(engine->size(), 3u);
    return {holder, waiter};
  }

  // Declared first and so destroyed last, after the engine and the client that work with it.
  asio::io_context context;
  std::shared_ptr<ScriptedHttpEngine> engine = std::make_shared<ScriptedHttpEngine>();
  std::shared_ptr<MemoryAuthSettings> settings = std::make_shared<MemoryAuthSettings>();
  std::shared_ptr<FixedDeviceProvider> deviceProvider = std::make_shared<FixedDeviceProvider>();
  std::shared_ptr<FixedUrlProvider> urlProvider = std::make_shared<FixedUrlProvider>();
  std::shared_ptr<TokenRefreshLock> lock = std::make_shared<TokenRefreshLock>();
  // Shared, as the SDK owns its client.
  std::shared_ptr<http::HttpClient> client;
};

// The failure the probe ended with, as T; null when it ended otherwise.
template <class T, class P>
const T* failureAs(const P& probe) {
  if (!probe->failure) return nullptr;
  try {
    // Rethrowing is how the type behind an exception_ptr is found out; the catch also matches
    // types derived from T.
    std::rethrow_exception(probe->failure);
  } catch (const T& failure) {
    // Do not keep this pointer longer than the probe, which holds the exception.
    return &failure;
  } catch (...) {
  }
  return nullptr;
}

template <class P>
bool failedUnauthorized(const P& probe) {
  // A probe still running gives false as well, so false alone does not mean that the request
  // succeeded.
  return probe->done && failureAs<CoreException::Network::Unauthorized>(probe) != nullptr;
}

}  // namespace qor::testing
