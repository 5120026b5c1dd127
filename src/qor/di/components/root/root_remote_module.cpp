/*
 * Binds what talks to the service and leaves the making of it to the first lookup. Making the
 * module stores the start-up values; its body registers creators on a container; a creator then
 * fetches its dependencies from the container that resolves it. The data sources thus end up over
 * one HTTP client, which is itself given the refresh lock bound at the end. The settings, the URL
 * provider and the exception and error-code mappers are not bound here, so the container must have
 * them from elsewhere.
 */
#include "qor/di/components/root/root_remote_module.h"

#include <utility>

#include "qor/data/core/remote/auth_remote_data_source_impl.h"
#include "qor/data/core/remote/feature/token_refresh_lock.h"
#include "qor/data/core/remote/refresh_token_remote_data_source_impl.h"
#include "qor/data/core/remote/user_remote_data_source_impl.h"
#include "qor/di/components/root/bind_stateless.h"
#include "qor/di/components/root/platform_stores.h"
#include "qor/di/components/root/process_wide.h"
#include "qor/di/container/container.h"
#include "qor/di/http/common_http_client.h"

namespace qor::di {
namespace {

// What the client's creator needs beyond the container, kept by value so that it outlasts the call
// to rootRemoteModule.
struct ClientInputs {
  std::shared_ptr<HttpEngineFactory> httpConfig;
  bool enableLogging;
  std::shared_ptr<DeviceProvider> deviceProvider;
  http::HttpTimeouts timeouts;
};

// The SDK's one HTTP client; its engine is made now, at the client's first lookup.
std::shared_ptr<http::HttpClient> createRootHttpClient(const ClientInputs& inputs, Container& c) {
  auto authSettings = c.get<AuthSettings>();
  auto urlProvider = c.get<UrlProvider>();
  auto errorCodeMapper = c.get<ErrorCodeMapper>();
  // The host's own token refresh takes this lock too, so one refresh token is spent once.
  auto refreshLock = c.get<TokenRefreshLock>();
  // The engine is made after the lookups, so a missing binding throws before create() runs. If
  // create() itself throws, the singleton stays unmade and the next lookup starts over.
  return createHttpClient(inputs.httpConfig->create(), inputs.enableLogging, inputs.deviceProvider,
                          std::move(authSettings), std::move(urlProvider),
                          std::move(errorCodeMapper), std::move(refreshLock), inputs.timeouts);
}

}  // namespace

Module rootRemoteModule(std::shared_ptr<HttpEngineFactory> httpConfig, bool enableLogging,
                        std::shared_ptr<DeviceProvider> deviceProvider, http::HttpTimeouts timeouts,
                        std::chrono::milliseconds lockWaitLimit) {
  ClientInputs inputs{std::move(httpConfig), enableLogging, std::move(deviceProvider), timeouts};
  return Module("rootRemoteModule", [inputs = std::move(inputs), lockWaitLimit](Container& module) {
    // The creator copies `inputs`, so the module keeps its own values. It may ask for
    // TokenRefreshLock, bound further down, because creators run at lookup and not at
    // registration.
    module.singleton<http::HttpClient>(
        [inputs](Container& c) { return createRootHttpClient(inputs, c); });
    bindStateless<UserProfileRemoteMapper>(module);
    bindStateless<UserPermissionsRemoteMapper>(module);
    bindStateless<FeaturesRemoteMapper>(module);
    bindStateless<SubscriberRemoteMapper>(module);
    bindStateless<AppSettingsRemoteMapper>(module);
    bindStateless<AccessTokenMapper>(module);
    module.singleton<UserRemoteDataSource>([](Container& c) {
      // Separate statements fix the order in which missing dependencies are made; C++ leaves the
      // order of call arguments open.
      auto client = c.get<http::HttpClient>();
      auto exceptionMapper = c.get<HttpExceptionMapper>();
      auto urlProvider = c.get<UrlProvider>();
      auto userProfileMapper = c.get<UserProfileRemoteMapper>();
      auto permissionsMapper = c.get<UserPermissionsRemoteMapper>();
      auto featuresMapper = c.get<FeaturesRemoteMapper>();
      auto subscriberMapper = c.get<SubscriberRemoteMapper>();
      auto appSettingsMapper = c.get<AppSettingsRemoteMapper>();
      return std::make_shared<UserRemoteDataSourceImpl>(
          std::move(client), std::move(urlProvider), std::move(exceptionMapper),
          std::move(userProfileMapper), std::move(permissionsMapper), std::move(featuresMapper),
          std::move(subscriberMapper), std::move(appSettingsMapper));
    });
    module.singleton<AuthRemoteDataSource>([](Container& c) {
      auto urlProvider = c.get<UrlProvider>();
      auto client = c.get<http::HttpClient>();
      auto exceptionMapper = c.get<HttpExceptionMapper>();
      auto accessTokenMapper = c.get<AccessTokenMapper>();
      auto authSettings = c.get<AuthSettings>();
      return std::make_shared<AuthRemoteDataSourceImpl>(
          std::move(urlProvider), std::move(client), std::move(exceptionMapper),
          std::move(accessTokenMapper), std::move(authSettings));
    });
    module.singleton<RefreshTokenRemoteDataSource>([](Container& c) {
      auto urlProvider = c.get<UrlProvider>();
      auto client = c.get<http::HttpClient>();
      auto exceptionMapper = c.get<HttpExceptionMapper>();
      return std::make_shared<RefreshTokenRemoteDataSourceImpl>(
          std::move(urlProvider), std::move(client), std::move(exceptionMapper));
    });
    // The creator belongs to one root but works on a lock shared between roots: if one root has a
    // limit of 2 s and another, made with 5 s, looks the lock up later, both wait up to 5 s. If it
    // throws, nothing is stored and the next lookup runs it again.
    module.singleton<TokenRefreshLock>([lockWaitLimit](Container&) {
      auto lock = processWide<TokenRefreshLock>();
      // An app and its extension renew the one stored token record.
      lock->holdAcrossProcesses(lockFileBesideSecureStore(TokenRefreshLock::kLockFileName),
                                lockWaitLimit);
      return lock;
    });
  });
}

}  // namespace qor::di
