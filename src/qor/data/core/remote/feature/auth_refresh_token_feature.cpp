#include "qor/data/core/remote/feature/auth_refresh_token_feature.h"

#include <optional>
#include <utility>

#include "qor/data/core/remote/feature/token_renewal.h"
#include "qor/data/core/remote/feature/uninitialized_value_exception.h"
#include "qor/data/core/remote/models/params/token/refresh_jwt_token_remote_params.h"
#include "qor/data/core/remote/tools/authorization_url_match.h"
#include "qor/data/core/remote/tools/json_body.h"
#include "qor/domain/exceptions/core_exception.h"
#include "qor/runtime/async_mutex.h"
#include "qor/tools/exceptions/internal_error_code.h"

namespace qor {

namespace {

using http::HttpClient;
using http::HttpRequest;
using http::HttpResponse;

// One lock for every client of the process: token renewal is serialised process-wide.
runtime::AsyncMutex& refreshLock() {
  static runtime::AsyncMutex lock;
  return lock;
}

bool isSuccess(int status) { return status >= 200 && status <= 299; }

}  // namespace

AuthRefreshTokenFeature::AuthRefreshTokenFeature(
    std::shared_ptr<const DeviceProvider> deviceProvider,
    std::shared_ptr<AuthSettings> authSettings, std::shared_ptr<const UrlProvider> urlProvider,
    std::shared_ptr<const ErrorCodeMapper> errorCodeMapper)
    : deviceProvider_(std::move(deviceProvider)),
      authSettings_(std::move(authSettings)),
      urlProvider_(std::move(urlProvider)),
      errorCodeMapper_(std::move(errorCodeMapper)) {}

const http::AttributeKey<std::shared_ptr<AuthRefreshTokenFeature>>& AuthRefreshTokenFeature::key() {
  static const http::AttributeKey<std::shared_ptr<AuthRefreshTokenFeature>> instance{
      std::string(HttpAttributeKey::kAuthRefreshFeature)};
  return instance;
}

const http::MarkerKey& AuthRefreshTokenFeature::circuitBreakerKey() {
  static const http::MarkerKey instance{std::string(HttpAttributeKey::kCircuitBreaker)};
  return instance;
}

const http::MarkerKey& AuthRefreshTokenFeature::authChildSubscriberKey() {
  static const http::MarkerKey instance{std::string(HttpAttributeKey::kAuthChildSubscriber)};
  return instance;
}

std::shared_ptr<AuthRefreshTokenFeature> AuthRefreshTokenFeature::prepare(
    const std::function<void(Config&)>& configure) {
  Config config;
  if (configure) configure(config);
  if (!config.deviceProvider) throw UninitializedValueException("deviceProvider");
  if (!config.authSettings) throw UninitializedValueException("authSettings");
  if (!config.urlProvider) throw UninitializedValueException("urlProvider");
  if (!config.errorCodeMapper) throw UninitializedValueException("errorCodeMapper");
  return std::make_shared<AuthRefreshTokenFeature>(
      std::move(config.deviceProvider), std::move(config.authSettings),
      std::move(config.urlProvider), std::move(config.errorCodeMapper));
}

void AuthRefreshTokenFeature::install(std::shared_ptr<AuthRefreshTokenFeature> step,
                                      http::HttpClientConfig& config) {
  config.receiveHooks.push_back(
      [step = std::move(step)](HttpClient& client, const HttpRequest& request,
                               HttpResponse response) -> asio::awaitable<HttpResponse> {
        return step->onResponse(client, request, std::move(response));
      });
}

bool AuthRefreshTokenFeature::isRefreshLocked() { return refreshLock().isLocked(); }

asio::awaitable<HttpResponse> AuthRefreshTokenFeature::onResponse(HttpClient& client,
                                                                  const HttpRequest& request,
                                                                  HttpResponse response) {
  if (isSuccess(response.status)) co_return response;
  // Tested before any status: the step's own requests are never renewed again.
  if (request.attributes.contains(circuitBreakerKey())) {
    CoreException::Network::Unauthorized::raise();
  }
  if (response.status == 400) {
    auto document = errorCodeMapper_->map(response.body, 400);
    if (!document || !document->hasCode(errorCode(InternalErrorCode::UNAUTHORIZED))) {
      if (document) throw std::move(*document);
      co_return response;
    }
  } else if (response.status != 401) {
    co_return response;
  }
  co_return co_await refreshAndRepeat(client, request);
}

asio::awaitable<HttpResponse> AuthRefreshTokenFeature::refreshAndRepeat(
    HttpClient& client, const HttpRequest& request) {
  // The token seen is the one stored when the answer arrived, not the one the request carried.
  const auto seen = authSettings_->token();
  // A cancellation while queued ends the request with the cancellation; the lock is untouched.
  auto guard = co_await refreshLock().lock();
  if (authSettings_->token() == seen) {
    bool refreshed = false;
    try {
      refreshed = co_await refreshToken(client, request.attributes);
    } catch (...) {
      // Any failure of the refresh, a cancellation included, means giving up; it is dropped.
    }
    if (!refreshed) {
      guard.release();
      CoreException::Network::Unauthorized::raise();
    }
  }
  auto repeat = buildRepeat(request);
  guard.release();
  co_return co_await client.send(std::move(repeat));
}

asio::awaitable<bool> AuthRefreshTokenFeature::refreshToken(HttpClient& client,
                                                            const http::Attributes& attributes) {
  const auto stored = authSettings_->accessToken();
  const bool childRequest = attributes.contains(authChildSubscriberKey());
  AuthTokenRemote answer;
  if (stored.localTokenType == AccessTokenType::BEARER) {
    answer = co_await refreshAccessToken(client);
  } else {
    answer = co_await refreshJwtToken(client, refreshTokenToSend(stored, childRequest));
  }
  authSettings_->updateAccessToken(renewedAccessToken(stored, answer, childRequest));
  co_return true;
}

asio::awaitable<AuthTokenRemote> AuthRefreshTokenFeature::refreshAccessToken(HttpClient& client) {
  const auto stored = authSettings_->accessToken();
  HttpRequest request;
  request.method = "POST";
  request.url = urlProvider_->provideRefreshToken();
  request.setFormBody({{"grant_type", "refresh_token"},
                       {"refresh_token", stored.currentUserRefreshToken},
                       {"user_type", "Subscriber"}});
  request.appendHeader("Authorization", deviceProvider_->authorization());
  request.appendHeader("User-Agent", deviceProvider_->userAgent());
  request.attributes.put(circuitBreakerKey());
  auto response = co_await client.send(std::move(request));
  co_return receiveJson<AuthTokenRemote>(response, "AuthTokenRemote");
}

asio::awaitable<AuthTokenRemote> AuthRefreshTokenFeature::refreshJwtToken(
    HttpClient& client, std::string refreshToken) {
  HttpRequest request;
  request.method = "POST";
  request.url = urlProvider_->provideRefreshJwtToken();
  request.setJsonBody(json::encodeJson(RefreshJwtTokenRemoteParams{
      std::string(RefreshJwtTokenRemoteParams::kRefreshTokenGrantType), std::move(refreshToken)}));
  request.attributes.put(circuitBreakerKey());
  auto response = co_await client.send(std::move(request));
  co_return receiveJson<AuthTokenRemote>(response, "AuthTokenRemote");
}

HttpRequest AuthRefreshTokenFeature::buildRepeat(const HttpRequest& rejected) const {
  HttpRequest repeat = rejected;
  auto& headers = repeat.headers;
  // The child-subscriber token request is signed with the parent user's authorization, which
  // the refresh may just have renewed; every other repeat is signed again by the client's hook.
  std::optional<size_t> authorizationAt;
  for (size_t i = 0; i < headers.size(); ++i) {
    if (http::headerNameEquals(headers[i].first, "Authorization")) {
      authorizationAt = i;
      break;
    }
  }
  if (rejected.attributes.contains(authChildSubscriberKey()) && authorizationAt) {
    auto name = headers[*authorizationAt].first;
    headers[*authorizationAt].second = authSettings_->parentAuthorization();
    // Keep it in its place; drop any further values.
    for (size_t i = headers.size(); i-- > *authorizationAt + 1;) {
      if (http::headerNameEquals(headers[i].first, "Authorization")) {
        headers.erase(headers.begin() + static_cast<std::ptrdiff_t>(i));
      }
    }
  } else {
    http::removeHeader(headers, "Authorization");
  }
  // The client's hook appends the user agent again to a signed-in request; one is enough.
  if (matchesAuthorizationUrl(rejected.url, urlProvider_->provideAuthorizationUrls())) {
    http::removeHeader(headers, "User-Agent");
  }
  repeat.attributes.put(circuitBreakerKey());
  return repeat;
}

}  // namespace qor
