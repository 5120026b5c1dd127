/*
 * Checks the client that createHttpClient builds by what reaches a scripted engine: the headers
 * and timeouts it adds, its refresh after a 401, the failure it makes of a 404 and its log lines.
 * The fixture holds the engine and the fake settings, and a client made from them shares them, so
 * a test can change the settings or script an answer after the client exists. A request goes out
 * through send(), which pumps the context once; after engine_->respond() the test must pump again
 * before the client can act on the answer.
 */
#include "qor/di/http/common_http_client.h"

#include <gtest/gtest.h>

#include "data/core/remote/remote_test_support.h"
#include "http/coroutine_probe.h"
#include "http/scripted_http_engine.h"
#include "qor/data/core/providers/url_provider_impl.h"
#include "qor/data/core/remote/feature/auth_refresh_token_feature.h"
#include "qor/http/http_failures.h"
#include "qor/platform/log/log.h"

namespace qor {
namespace {

using http::HttpHeaders;
using http::testing::pump;
using http::testing::startProbe;

class CommonHttpClientTest : public ::testing::Test {
 protected:
  CommonHttpClientTest() {
    urlSettings_->authorized = "https://a.test";
    urlSettings_->authorization = "https://t.test";
    urlSettings_->jwt = "https://j.test";
    authSettings_->record =
        AccessTokenLocal{"tok", "Bearer", "ref", AccessTokenType::JWT, "", "", ""};
  }
  // Writers are registered statically, not per client, so one left behind would outlive its test
  // and go on collecting lines.
  ~CommonHttpClientTest() override { log::Log::removeAllWriters(); }

  std::shared_ptr<http::HttpClient> client(bool logging) {
    // The URL provider, error mapper and refresh lock are new for each client; the engine and the
    // settings are the fixture's own.
    return createHttpClient(
        engine_, logging, device_, authSettings_, std::make_shared<UrlProviderImpl>(urlSettings_),
        std::make_shared<ErrorCodeMapper>(), std::make_shared<TokenRefreshLock>());
  }
  // Returns the probe after one pump. With no answer scripted yet, it is still waiting, which is
  // enough for tests that look only at the outgoing request.
  auto send(http::HttpClient& client, std::string url, HttpHeaders headers = {}) {
    http::HttpRequest request;
    request.url = std::move(url);
    request.headers = std::move(headers);
    auto probe = startProbe<http::HttpResponse>(context_.get_executor(), client.send(request));
    pump(context_);
    return probe;
  }

  asio::io_context context_;
  std::shared_ptr<http::testing::ScriptedHttpEngine> engine_ =
      std::make_shared<http::testing::ScriptedHttpEngine>();
  std::shared_ptr<testing::FakeUrlSettings> urlSettings_ =
      std::make_shared<testing::FakeUrlSettings>();
  std::shared_ptr<testing::FakeAuthSettings> authSettings_ =
      std::make_shared<testing::FakeAuthSettings>();
  std::shared_ptr<testing::FakeDeviceProvider> device_ =
      std::make_shared<testing::FakeDeviceProvider>();
};

TEST_F(CommonHttpClientTest, SignsOnlySignedInEndpointsAndAppendsToHeadersAlreadyThere) {
  auto c = client(false);
  // Both preset headers survive: "own" stays in front of the added "Bearer tok", and "text/x"
  // keeps the default Accept of application/json from being added.
  send(*c, "https://a.test/users/features", {{"Authorization", "own"}, {"Accept", "text/x"}});
  EXPECT_EQ(engine_->last().headers, (HttpHeaders{{"Authorization", "own"},
                                                  {"Accept", "text/x"},
                                                  {"Authorization", "Bearer tok"},
                                                  {"User-Agent", "ios/1.2.3"}}));

  // The token endpoint lies under the authorization base URL, so it gets neither the signature nor
  // the User-Agent, just the default Accept.
  send(*c, "https://t.test/oauth/token");
  EXPECT_EQ(engine_->last().headers, (HttpHeaders{{"Accept", "application/json"}}));
  EXPECT_EQ(engine_->last().timeouts.request, std::chrono::milliseconds(25000));
  EXPECT_EQ(engine_->last().timeouts.connect, std::chrono::milliseconds(10000));
  EXPECT_EQ(engine_->last().timeouts.socket, std::chrono::milliseconds(25000));
}

// The hook reads the signed-in endpoints for every request: a new base URL moves the signing to
// its endpoints from the very next request.
TEST_F(CommonHttpClientTest, ANewBaseUrlMovesSigningToItsEndpointsAtOnce) {
  auto c = client(false);
  auto signedWith = [&](std::string url) {
    send(*c, std::move(url));
    return engine_->last().header("Authorization");
  };
  EXPECT_EQ(signedWith("https://a.test/users/features"), "Bearer tok");
  // The client made above is kept on purpose: a new one would pass even if the base URL were read
  // once at creation.
  urlSettings_->authorized = "https://b.test";
  EXPECT_EQ(signedWith("https://b.test/users/features"), "Bearer tok");
  EXPECT_EQ(signedWith("https://a.test/users/features"), std::nullopt);
}

TEST_F(CommonHttpClientTest, InstallsTheRefreshStepAndKeepsValidationOn) {
  auto c = client(false);
  send(*c, "https://a.test/users/features");
  // Index 0 is the first request sent; its 401 makes the refresh request number two, at index 1.
  engine_->respond(0, 401);
  pump(context_);
  // The installed step answered the 401 with a refresh request of its own.
  ASSERT_EQ(engine_->size(), 2u);
  EXPECT_EQ(engine_->last().url, "https://j.test/auth/api/mobile/token");
  EXPECT_TRUE(engine_->last().attributes.contains(AuthRefreshTokenFeature::circuitBreakerKey()));

  auto missing = send(*c, "https://a.test/nowhere");
  // The refresh request already took index 1, so the newest request is addressed through the size,
  // here 3 - 1 = 2.
  engine_->respond(engine_->size() - 1, 404);
  pump(context_);
  ASSERT_TRUE(missing->done);
  EXPECT_THROW(missing->rethrow(), http::ClientRequestException);
}

TEST_F(CommonHttpClientTest, LogsUnderItsTagOnlyWhenTheSwitchIsOn) {
  auto writer = std::make_shared<testing::RecordingLogWriter>();
  log::Log::addWriter(writer);

  // The writer is already registered here, so an empty list shows the effect of the switch. The
  // answer is delivered too, which covers the response side.
  auto quiet = client(false);
  send(*quiet, "https://a.test/users/features");
  engine_->respond(0, 200, {{"Content-Type", "application/json"}}, "{}");
  pump(context_);
  EXPECT_TRUE(writer->lines.empty());

  auto loud = client(true);
  send(*loud, "https://a.test/users/features");
  ASSERT_FALSE(writer->lines.empty());
  EXPECT_EQ(writer->lines.front().tag, "QorSdkHttpClient");
  EXPECT_EQ(writer->lines.front().level, log::LogLevel::Verbose);
  // The first line logged for a signed request must not contain the access token.
  EXPECT_EQ(writer->lines.front().message.find("tok"), std::string::npos);
}

}  // namespace
}  // namespace qor
