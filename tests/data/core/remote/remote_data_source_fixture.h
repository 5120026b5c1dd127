/*
 * Assembles the remote layer for a test, with the scripted engine in place of the network and
 * in-memory settings behind it. A test passes a call to start(), looks at the request in engine_,
 * and then uses answer() to finish the call. The three data sources share one client, so engine_
 * sees their requests in a single sequence. GoogleTest builds a new fixture for each test, so no
 * settings, requests or refresh lock carry over.
 */
#pragma once

// A client built by createHttpClient over the scripted engine, with the three data sources on
// top, for tests that check the exact requests and the handling of the answers.

#include <gtest/gtest.h>

#include <memory>

#include "data/core/remote/remote_test_support.h"
#include "http/coroutine_probe.h"
#include "http/scripted_http_engine.h"
#include "qor/data/core/providers/url_provider_impl.h"
#include "qor/data/core/remote/auth_remote_data_source_impl.h"
#include "qor/data/core/remote/refresh_token_remote_data_source_impl.h"
#include "qor/data/core/remote/user_remote_data_source_impl.h"
#include "qor/di/http/common_http_client.h"

namespace qor::testing {

using http::testing::pump;
using http::testing::ScriptedHttpEngine;
using http::testing::startProbe;

class RemoteDataSourceTest : public ::testing::Test {
 protected:
  // This body runs after the members are built, so the data sources exist before the addresses are
  // filled in. That works because they share the settings object and the addresses are read when a
  // request is made. Each address has its own host, which shows in a sent URL which setting was
  // used.
  RemoteDataSourceTest() {
    urlSettings_->unauthorized = "https://u.test";
    urlSettings_->authorization = "https://t.test";
    urlSettings_->authorized = "https://a.test/api";
    urlSettings_->jwt = "https://j.test";
    // Only the token record is stored; the authorized flag of the fake stays false until something
    // sets it.
    authSettings_->record =
        AccessTokenLocal{"tok", "Bearer", "ref", AccessTokenType::JWT, "ptok", "pref", "Parent"};
  }

  // Starts `work`, lets it reach the engine and returns its probe.
  template <class T>
  std::shared_ptr<http::testing::Probe<T>> start(asio::awaitable<T> work) {
    auto probe = startProbe<T>(context_.get_executor(), std::move(work));
    // Nothing runs on the context until it is pumped, so without this the engine would not have
    // the request yet.
    pump(context_);
    return probe;
  }

  // Answers the last request and runs the work to its end.
  void answer(int status, std::string body, std::string contentType = "application/json") {
    // The last request has index size() - 1, so at least one must have been sent before this is
    // called.
    engine_->respond(engine_->size() - 1, status, {{"Content-Type", contentType}}, std::move(body));
    pump(context_);
  }

  // Members are built in this order and destroyed in reverse. The context comes first so that it
  // outlives what follows, and each later member may use only those above it.
  asio::io_context context_;
  std::shared_ptr<ScriptedHttpEngine> engine_ = std::make_shared<ScriptedHttpEngine>();
  std::shared_ptr<FakeUrlSettings> urlSettings_ = std::make_shared<FakeUrlSettings>();
  std::shared_ptr<FakeAuthSettings> authSettings_ = std::make_shared<FakeAuthSettings>();
  std::shared_ptr<FakeDeviceProvider> device_ = std::make_shared<FakeDeviceProvider>();
  std::shared_ptr<UrlProviderImpl> urlProvider_ = std::make_shared<UrlProviderImpl>(urlSettings_);
  std::shared_ptr<ErrorCodeMapper> errorCodeMapper_ = std::make_shared<ErrorCodeMapper>();
  std::shared_ptr<HttpExceptionMapper> exceptionMapper_ =
      std::make_shared<HttpExceptionMapper>(errorCodeMapper_);
  std::shared_ptr<http::HttpClient> client_ =
      createHttpClient(engine_, false, device_, authSettings_, urlProvider_, errorCodeMapper_,
                       std::make_shared<TokenRefreshLock>());
  AuthRemoteDataSourceImpl auth_{urlProvider_, client_, exceptionMapper_,
                                 std::make_shared<AccessTokenMapper>(), authSettings_};
  RefreshTokenRemoteDataSourceImpl refresh_{urlProvider_, client_, exceptionMapper_};
  UserRemoteDataSourceImpl user_{client_,
                                 urlProvider_,
                                 exceptionMapper_,
                                 std::make_shared<UserProfileRemoteMapper>(),
                                 std::make_shared<UserPermissionsRemoteMapper>(),
                                 std::make_shared<FeaturesRemoteMapper>(),
                                 std::make_shared<SubscriberRemoteMapper>(),
                                 std::make_shared<AppSettingsRemoteMapper>()};
};

}  // namespace qor::testing
