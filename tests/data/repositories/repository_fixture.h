#pragma once

// The repositories' real neighbours: the HTTP client over the scripted engine with the three
// remote data sources, the user cache on a temporary SQLite file, and the token, URL and
// device-id stores over the in-memory secure and settings stores. Everything runs on one main
// queue that the test drives.

#include <gtest/gtest.h>

#include <chrono>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "data/core/local/user/user_cache_fixture.h"
#include "data/core/remote/remote_test_support.h"
#include "http/coroutine_probe.h"
#include "http/scripted_http_engine.h"
#include "qor/data/core/local/device/device_local_data_source_impl.h"
#include "qor/data/core/providers/url_provider_impl.h"
#include "qor/data/core/remote/auth_remote_data_source_impl.h"
#include "qor/data/core/remote/refresh_token_remote_data_source_impl.h"
#include "qor/data/core/remote/user_remote_data_source_impl.h"
#include "qor/data/core/settings/auth_settings_impl.h"
#include "qor/data/core/settings/url_settings_impl.h"
#include "qor/di/http/common_http_client.h"
#include "qor/platform/in_memory_secure_store.h"
#include "qor/runtime/main_queue.h"
#include "runtime/flow_collector.h"

namespace qor::testing {

using http::testing::Probe;
using runtime::testing::Collector;

class RepositoryTest : public UserCacheTest {
 protected:
  RepositoryTest() {
    urlSettings_->setHvUnAuthorizedUrl("https://u.test");
    urlSettings_->setHvAuthorizationUrl("https://t.test");
    urlSettings_->setHvAuthorizedUrl("https://a.test/api");
    urlSettings_->setJwtAuthorizationUrl("https://j.test");
  }

  // Starts `work` on the main queue and runs it until it waits for something.
  template <class T>
  std::shared_ptr<Probe<T>> start(asio::awaitable<T> work) {
    auto probe = http::testing::startProbe<T>(main_.executor(), std::move(work));
    pump();
    return probe;
  }
  std::shared_ptr<Probe<bool>> start(asio::awaitable<void> work) {
    return start(done(std::move(work)));
  }
  static asio::awaitable<bool> done(asio::awaitable<void> work) {
    co_await std::move(work);
    co_return true;
  }

  // Runs `work`, which must not wait for anything, and returns its value or throws its failure.
  template <class T>
  T run(asio::awaitable<T> work) {
    auto probe = start(std::move(work));
    if (!probe->done) throw std::logic_error("the work waits for something");
    probe->rethrow();
    return std::move(*probe->value);
  }
  void run(asio::awaitable<void> work) { run(done(std::move(work))); }

  void pump() { http::testing::pump(main_.context()); }

  // Answers request i (the last one by default) and runs what follows.
  void answer(size_t i, int status, std::string body) {
    ASSERT_TRUE(
        engine_->respond(i, status, {{"Content-Type", "application/json"}}, std::move(body)));
    pump();
  }
  void answer(int status, std::string body) {
    answer(engine_->size() - 1, status, std::move(body));
  }
  // A service error document with the given codes.
  void answerError(int status, int code) {
    answer(status, R"({"ErrorCode":")" + std::to_string(code) + R"(","ErrorCodes":[")" +
                       std::to_string(code) + R"("],"ErrorMessage":"refused"})");
  }

  std::shared_ptr<UserLocalDataSource> userLocal() {
    return std::shared_ptr<UserLocalDataSource>(std::shared_ptr<void>(), &source());
  }

  runtime::MainQueue main_;
  std::shared_ptr<platform::InMemorySecureStore> secure_ =
      std::make_shared<platform::InMemorySecureStore>();
  std::shared_ptr<AuthSettingsImpl> authSettings_ =
      std::make_shared<AuthSettingsImpl>(settings_, secure_);
  std::shared_ptr<UrlSettingsImpl> urlSettings_ = std::make_shared<UrlSettingsImpl>(settings_);
  std::shared_ptr<DeviceLocalDataSourceImpl> deviceLocal_ =
      std::make_shared<DeviceLocalDataSourceImpl>(settings_, secure_);
  std::shared_ptr<FakeDeviceProvider> device_ = std::make_shared<FakeDeviceProvider>();
  std::shared_ptr<http::testing::ScriptedHttpEngine> engine_ =
      std::make_shared<http::testing::ScriptedHttpEngine>();
  std::shared_ptr<UrlProviderImpl> urlProvider_ = std::make_shared<UrlProviderImpl>(urlSettings_);
  std::shared_ptr<ErrorCodeMapper> errorCodeMapper_ = std::make_shared<ErrorCodeMapper>();
  std::shared_ptr<HttpExceptionMapper> exceptionMapper_ =
      std::make_shared<HttpExceptionMapper>(errorCodeMapper_);
  std::shared_ptr<TokenRefreshLock> refreshLock_ = std::make_shared<TokenRefreshLock>();
  std::shared_ptr<http::HttpClient> client_ = createHttpClient(
      engine_, false, device_, authSettings_, urlProvider_, errorCodeMapper_, refreshLock_);
  std::shared_ptr<AuthRemoteDataSourceImpl> authRemote_ =
      std::make_shared<AuthRemoteDataSourceImpl>(urlProvider_, client_, exceptionMapper_,
                                                 std::make_shared<AccessTokenMapper>(),
                                                 authSettings_);
  std::shared_ptr<RefreshTokenRemoteDataSourceImpl> refreshRemote_ =
      std::make_shared<RefreshTokenRemoteDataSourceImpl>(urlProvider_, client_, exceptionMapper_);
  std::shared_ptr<UserRemoteDataSourceImpl> userRemote_ =
      std::make_shared<UserRemoteDataSourceImpl>(
          client_, urlProvider_, exceptionMapper_, std::make_shared<UserProfileRemoteMapper>(),
          std::make_shared<UserPermissionsRemoteMapper>(), std::make_shared<FeaturesRemoteMapper>(),
          std::make_shared<SubscriberRemoteMapper>(), std::make_shared<AppSettingsRemoteMapper>());
};

}  // namespace qor::testing
