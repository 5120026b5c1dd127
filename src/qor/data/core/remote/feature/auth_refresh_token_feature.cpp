#include "qor/data/core/remote/feature/auth_refresh_token_feature.h"

#include <optional>
#include <utility>

#include "qor/data/core/remote/feature/refresh_token_requests.h"
#include "qor/data/core/remote/feature/token_renewal.h"
#include "qor/data/core/remote/feature/uninitialized_value_exception.h"
#include "qor/data/core/remote/tools/authorization_url_match.h"
#include "qor/data/core/remote/tools/token_answer.h"
#include "qor/domain/exceptions/core_exception.h"
#include "qor/http/log_masking.h"
#include "qor/http/url.h"
#include "qor/tools/exceptions/internal_error_code.h"

namespace qor {

namespace {

using http::HttpClient;
using http::HttpRequest;
using http::HttpResponse;

bool isSuccess(int status) { return status >= 200 && status <= 299; }

// False when a followed redirect brought the answer from another origin than the request's.
bool answeredByRequestedOrigin(const HttpRequest& request, const HttpResponse& response) {
  auto sent = http::Url::parse(request.url);
  auto answered = http::Url::parse(response.url);
  return !sent || !answered || sent->sameOrigin(*answered);
}

}  // namespace

// One refresh attempt, run apart from the request that started it, so that cancelling that
// request cannot drop an answer that already spent the refresh token. It holds the lock until it
// ends; a success hands the lock back to the starter (which builds its repeat under it), unless
// the starter no longer waits.
struct AuthRefreshTokenFeature::Attempt {
  Attempt(const asio::any_io_executor& executor, std::shared_ptr<TokenRefreshLock> heldLock,
          TokenRefreshLock::Guard held)
      : ended(executor, asio::steady_timer::time_point::max()),
        lock(std::move(heldLock)),
        guard(std::move(held)) {}

  // Never expires; cancelled when the attempt ends, which wakes the starter.
  asio::steady_timer ended;
  // Keeps the lock alive as long as the guard.
  std::shared_ptr<TokenRefreshLock> lock;
  std::shared_ptr<http::HttpClient> client;
  TokenRefreshLock::Guard guard;
  bool finished = false;
  bool succeeded = false;
  bool abandoned = false;
};

AuthRefreshTokenFeature::AuthRefreshTokenFeature(
    std::shared_ptr<const DeviceProvider> deviceProvider,
    std::shared_ptr<AuthSettings> authSettings, std::shared_ptr<const UrlProvider> urlProvider,
    std::shared_ptr<const ErrorCodeMapper> errorCodeMapper,
    std::shared_ptr<TokenRefreshLock> refreshLock)
    : deviceProvider_(std::move(deviceProvider)),
      authSettings_(std::move(authSettings)),
      urlProvider_(std::move(urlProvider)),
      errorCodeMapper_(std::move(errorCodeMapper)),
      refreshLock_(std::move(refreshLock)) {}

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
  if (!config.refreshLock) throw UninitializedValueException("refreshLock");
  return std::make_shared<AuthRefreshTokenFeature>(
      std::move(config.deviceProvider), std::move(config.authSettings),
      std::move(config.urlProvider), std::move(config.errorCodeMapper),
      std::move(config.refreshLock));
}

void AuthRefreshTokenFeature::install(std::shared_ptr<AuthRefreshTokenFeature> step,
                                      http::HttpClientConfig& config) {
  config.receiveHooks.push_back(
      [step = std::move(step)](HttpClient& client, const HttpRequest& request,
                               HttpResponse response) -> asio::awaitable<HttpResponse> {
        return step->onResponse(client, request, std::move(response));
      });
}

asio::awaitable<HttpResponse> AuthRefreshTokenFeature::onResponse(HttpClient& client,
                                                                  const HttpRequest& request,
                                                                  HttpResponse response) {
  if (isSuccess(response.status)) co_return response;
  // Tested before any status: the step's own requests are never renewed again.
  if (request.attributes.contains(circuitBreakerKey())) {
    CoreException::Network::Unauthorized::raise();
  }
  // An answer from elsewhere says nothing about our tokens.
  if (!answeredByRequestedOrigin(request, response)) co_return response;
  if (response.status == 400) {
    auto document = errorCodeMapper_->map(response.body, 400, http::echoedSecretValuesOf(request));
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
  const bool childRequest = request.attributes.contains(authChildSubscriberKey());
  const auto signing = signedWith(request, childRequest);
  auto storedSigning = [&] {
    return childRequest ? authSettings_->parentAuthorization() : authSettings_->authorization();
  };
  // A request the stored tokens did not sign: the token seen is the one stored now.
  const auto seen = signing ? std::string() : authSettings_->token();
  const auto failuresSeen = refreshLock_->failedRefreshes();
  // A cancellation while queued ends the request with the cancellation; the lock is untouched.
  auto guard = co_await refreshLock_->lock();
  const bool renewedMeanwhile =
      signing ? storedSigning() != *signing : authSettings_->token() != seen;
  if (!renewedMeanwhile) {
    if (refreshLock_->failedRefreshes() != failuresSeen) {
      // The attempt this request queued behind failed; another one now would fail alike.
      guard.release();
      CoreException::Network::Unauthorized::raise();
    }
    guard = co_await refreshApart(client, request.attributes, std::move(guard));
  }
  auto repeat = buildRepeat(request);
  guard.release();
  co_return co_await client.send(std::move(repeat));
}

asio::awaitable<TokenRefreshLock::Guard> AuthRefreshTokenFeature::refreshApart(
    HttpClient& client, const http::Attributes& attributes, TokenRefreshLock::Guard guard) {
  auto executor = co_await asio::this_coro::executor;
  auto attempt = std::make_shared<Attempt>(executor, refreshLock_, std::move(guard));
  // The attempt may outlive the request, the operation and the SDK object that own the client:
  // it keeps the client alive until it ends (null for a client no shared_ptr owns).
  attempt->client = client.weak_from_this().lock();
  // co_spawn may run the attempt inline up to its first suspension, or to its end.
  asio::co_spawn(executor, runAttempt(shared_from_this(), client, attributes, attempt),
                 asio::detached);
  if (!attempt->finished) {
    try {
      boost::system::error_code ended;
      co_await attempt->ended.async_wait(asio::redirect_error(asio::use_awaitable, ended));
    } catch (...) {
      // Cancelled before the wait began; the attempt runs on all the same.
    }
  }
  if (!attempt->finished) attempt->abandoned = true;
  if (!attempt->succeeded) CoreException::Network::Unauthorized::raise();
  co_return std::move(attempt->guard);
}

asio::awaitable<void> AuthRefreshTokenFeature::runAttempt(
    std::shared_ptr<AuthRefreshTokenFeature> self, HttpClient& client, http::Attributes attributes,
    std::shared_ptr<Attempt> attempt) {
  bool refreshed = false;
  try {
    refreshed = co_await self->refreshToken(client, attributes);
  } catch (...) {
    // Any failure of the refresh means giving up; it is dropped.
  }
  attempt->finished = true;
  attempt->succeeded = refreshed;
  if (!refreshed) self->refreshLock_->noteFailedRefresh();
  if (!refreshed || attempt->abandoned) attempt->guard.release();
  attempt->ended.cancel();
  attempt->client.reset();
}

asio::awaitable<bool> AuthRefreshTokenFeature::refreshToken(HttpClient& client,
                                                            const http::Attributes& attributes) {
  const auto stored = authSettings_->accessToken();
  const auto slot = slotToRenew(stored, attributes.contains(authChildSubscriberKey()));
  // A refresh token sent is spent: not without a store that can keep the renewed pair.
  authSettings_->checkTokensWritable();
  AuthTokenRemote answer;
  try {
    if (stored.localTokenType == AccessTokenType::BEARER) {
      answer = co_await refreshAccessToken(client);
    } else {
      answer = co_await refreshJwtToken(client, refreshTokenIn(stored, slot));
    }
  } catch (...) {
    // Refused, say, because another process renewed the tokens and spent this refresh token
    // in between: the tokens it stored are fresh, and the repeat is signed with them.
    if (!renewedSince(stored, slot)) throw;
    co_return true;
  }
  authSettings_->updateAccessToken(renewedAccessToken(stored, slot, answer));
  co_return true;
}

bool AuthRefreshTokenFeature::renewedSince(const AccessTokenLocal& spent, TokenSlot slot) const {
  return storedRefreshTokenRenewed(*authSettings_, refreshTokenIn(spent, slot), slot);
}

asio::awaitable<AuthTokenRemote> AuthRefreshTokenFeature::refreshAccessToken(HttpClient& client) {
  const auto stored = authSettings_->accessToken();
  auto response = co_await client.send(
      refreshAccessTokenRequest(*urlProvider_, stored.currentUserRefreshToken,
                                deviceProvider_->userAgent(), deviceProvider_->authorization()));
  co_return receiveTokenAnswer(response);
}

asio::awaitable<AuthTokenRemote> AuthRefreshTokenFeature::refreshJwtToken(
    HttpClient& client, std::string refreshToken) {
  auto response =
      co_await client.send(refreshJwtTokenRequest(*urlProvider_, std::move(refreshToken)));
  co_return receiveTokenAnswer(response);
}

std::optional<std::string> AuthRefreshTokenFeature::signedWith(const HttpRequest& request,
                                                               bool childSubscriberRequest) const {
  // The child-subscriber token request carries the parent authorization itself; a request to a
  // signed-in endpoint carries the current one, appended last by the client's hook. Any other
  // Authorization (the device's own, for instance) is not ours to compare.
  if (!childSubscriberRequest &&
      !matchesAuthorizationUrl(request.url, urlProvider_->provideAuthorizationUrls())) {
    return std::nullopt;
  }
  auto values = http::findHeaders(request.headers, "Authorization");
  if (values.empty()) return std::nullopt;
  return childSubscriberRequest ? values.front() : values.back();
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
