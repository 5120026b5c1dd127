#include "qor/di/http/common_http_client.h"

#include "qor/data/core/remote/feature/auth_refresh_token_feature.h"
#include "qor/data/core/remote/tools/authorization_url_match.h"
#include "qor/data/core/remote/tools/common_keys.h"
#include "qor/http/facade_http_logger.h"
#include "qor/platform/file_watch.h"

namespace qor {

http::DefaultRequestHook makeAuthorizationHook(std::shared_ptr<const DeviceProvider> deviceProvider,
                                               std::shared_ptr<AuthSettings> authSettings,
                                               std::shared_ptr<const UrlProvider> urlProvider) {
  // The hook runs on the main queue only, so the matcher needs no lock.
  return [deviceProvider = std::move(deviceProvider), authSettings = std::move(authSettings),
          urlProvider = std::move(urlProvider),
          matcher = std::make_shared<AuthorizationUrlMatcher>()](http::HttpRequest& request) {
    // The list and both values are read for each request, so a new sign-in or a refreshed
    // token is used by the very next one; the stores look for changes from outside once.
    platform::StoreReadScope scope;
    if (!matcher->matches(request.url, urlProvider->provideAuthorizationUrls())) return;
    request.appendHeader("Authorization", authSettings->authorization());
    request.appendHeader("User-Agent", deviceProvider->userAgent());
  };
}

std::shared_ptr<http::HttpClient> createHttpClient(
    std::shared_ptr<http::HttpEngine> httpConfig, bool enableLogging,
    std::shared_ptr<const DeviceProvider> deviceProvider,
    std::shared_ptr<AuthSettings> authSettings, std::shared_ptr<const UrlProvider> urlProvider,
    std::shared_ptr<const ErrorCodeMapper> errorCodeMapper,
    std::shared_ptr<TokenRefreshLock> refreshLock, http::HttpTimeouts timeouts) {
  http::HttpClientConfig config;
  // Redirects of GET and HEAD only, and validation on: the client's defaults.
  if (enableLogging) {
    config.logger =
        std::make_shared<http::FacadeHttpLogger>(std::string(CommonKeys::kHttpClientTag));
  }

  auto step = AuthRefreshTokenFeature::prepare([&](AuthRefreshTokenFeature::Config& c) {
    c.authSettings = authSettings;
    c.urlProvider = urlProvider;
    c.deviceProvider = deviceProvider;
    c.errorCodeMapper = errorCodeMapper;
    c.refreshLock = std::move(refreshLock);
  });
  AuthRefreshTokenFeature::install(std::move(step), config);

  config.defaultRequestHooks.push_back(
      makeAuthorizationHook(deviceProvider, authSettings, urlProvider));
  config.defaultRequestHooks.push_back([timeouts](http::HttpRequest& request) {
    request.timeouts = timeouts;
    // JSON content negotiation: every request announces it reads JSON answers.
    if (!request.header("Accept")) {
      request.appendHeader("Accept", std::string(http::kContentTypeJson));
    }
  });
  return std::make_shared<http::HttpClient>(std::move(httpConfig), std::move(config));
}

}  // namespace qor
