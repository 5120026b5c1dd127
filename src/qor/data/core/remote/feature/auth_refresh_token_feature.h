#pragma once

#include <boost/asio.hpp>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "qor/data/core/providers/url_provider.h"
#include "qor/data/core/remote/feature/http_attribute_key.h"
#include "qor/data/core/remote/feature/token_refresh_lock.h"
#include "qor/data/core/remote/feature/token_renewal.h"
#include "qor/data/core/remote/mapper/error_code_mapper.h"
#include "qor/data/core/remote/models/response/auth/auth_token_remote.h"
#include "qor/data/datasources/settings/auth_settings.h"
#include "qor/domain/device/device_provider.h"
#include "qor/http/attributes.h"
#include "qor/http/http_client.h"

namespace qor {

namespace asio = boost::asio;

// The HTTP client's token refresh step: a receive hook that sees every response of the client.
//
// A response with status 401, or 400 whose error document holds the internal code 504, on a
// request the step did not send itself and answered by the origin it was sent to, makes it renew
// the stored tokens with the stored refresh token under the refresh lock, store the renewed record
// and send the request once more through the same client; the caller receives the repeat's
// answer. The step's own requests (the refresh requests and every repeat) carry the
// circuit-breaker attribute, and any answer to them outside 200-299 fails with
// CoreException::Network::Unauthorized. A 400 whose error document lacks 504 fails with that
// CoreException::Network::Response. An answer that a followed redirect brought from another
// origin passes unchanged: it says nothing about our tokens.
//
// Renewing once: a rejected request compares the authorization it was signed with (the parent
// authorization for the child-subscriber token request, the current one for a signed-in
// endpoint) with the stored one once it holds the lock; when they differ, another request renewed
// the tokens since, and it repeats without refreshing. A request signed otherwise compares the
// stored access token with the one stored when its answer arrived. Requests that queued behind a
// refresh attempt that failed fail with Unauthorized at once; a later rejection tries again.
//
// A refresh, once started, runs to its end apart from the request that started it: cancelling
// that request fails it with Unauthorized at once, while the refresh still stores the renewed
// record (its refresh token is spent) and holds the lock until then, so queued requests find the
// renewed tokens.
//
// A refresh is not sent when the secure store could not keep the renewed record
// (AuthSettings::checkTokensWritable): the refresh token sent would be spent for nothing. The
// attempt fails then, as a failed refresh does.
//
// A refresh that fails while the stored refresh token it spent was replaced meanwhile (another
// process renewed the tokens: the lock only orders the processes that hold it) counts as a
// success: the repeat goes out with the stored tokens.
//
// Threads: the hook runs on the client's executor (the main queue); the lock is held across the
// refresh exchange and released before the repeat is sent and on every other path. A refresh
// running apart keeps the client (when a shared_ptr owns it) and the step alive until it ends.
//
// Failures of a refreshed request: Unauthorized when the refresh fails in any way (the refresh
// failure itself is dropped; the stored record is unchanged) or when the repeat is rejected (the
// renewed record stays stored); a transport failure of the repeat unchanged; a cancellation while
// waiting for the lock as the cancellation (system_error(operation_aborted)); a cancellation
// during the refresh as Unauthorized.
class AuthRefreshTokenFeature : public std::enable_shared_from_this<AuthRefreshTokenFeature> {
 public:
  // What the step reads and writes; all five must be assigned before prepare() builds it.
  struct Config {
    std::shared_ptr<const DeviceProvider> deviceProvider;
    std::shared_ptr<AuthSettings> authSettings;
    std::shared_ptr<const UrlProvider> urlProvider;
    std::shared_ptr<const ErrorCodeMapper> errorCodeMapper;
    // The lock every renewal of the stored tokens takes, owned by the composition root and
    // shared with the host's own token refresh.
    std::shared_ptr<TokenRefreshLock> refreshLock;
  };

  AuthRefreshTokenFeature(std::shared_ptr<const DeviceProvider> deviceProvider,
                          std::shared_ptr<AuthSettings> authSettings,
                          std::shared_ptr<const UrlProvider> urlProvider,
                          std::shared_ptr<const ErrorCodeMapper> errorCodeMapper,
                          std::shared_ptr<TokenRefreshLock> refreshLock);
  AuthRefreshTokenFeature(const AuthRefreshTokenFeature&) = delete;
  AuthRefreshTokenFeature& operator=(const AuthRefreshTokenFeature&) = delete;

  // The key the installed step is known by ("AuthRefreshFeature").
  static const http::AttributeKey<std::shared_ptr<AuthRefreshTokenFeature>>& key();
  // The circuit-breaker attribute ("AuthRefreshTokenFeature_circuitBreaker").
  static const http::MarkerKey& circuitBreakerKey();
  // The attribute of the child-subscriber token request ("AuthChildSubscriber").
  static const http::MarkerKey& authChildSubscriberKey();

  // Runs `configure` on a fresh Config and builds the step from it. Throws
  // UninitializedValueException naming the first value left unassigned, in the order
  // deviceProvider, authSettings, urlProvider, errorCodeMapper, refreshLock.
  static std::shared_ptr<AuthRefreshTokenFeature> prepare(
      const std::function<void(Config&)>& configure);

  // Appends the step's receive hook to `config`, so that it runs last, once for every response
  // of the client built from it (its own requests' responses included). The hook keeps the step
  // alive.
  static void install(std::shared_ptr<AuthRefreshTokenFeature> step,
                      http::HttpClientConfig& config);

  // The receive hook itself.
  asio::awaitable<http::HttpResponse> onResponse(http::HttpClient& client,
                                                 const http::HttpRequest& request,
                                                 http::HttpResponse response);

 private:
  struct Attempt;

  asio::awaitable<http::HttpResponse> refreshAndRepeat(http::HttpClient& client,
                                                       const http::HttpRequest& request);
  asio::awaitable<TokenRefreshLock::Guard> refreshApart(http::HttpClient& client,
                                                        const http::Attributes& attributes,
                                                        TokenRefreshLock::Guard guard);
  static asio::awaitable<void> runAttempt(std::shared_ptr<AuthRefreshTokenFeature> self,
                                          http::HttpClient& client, http::Attributes attributes,
                                          std::shared_ptr<Attempt> attempt);
  asio::awaitable<bool> refreshToken(http::HttpClient& client, const http::Attributes& attributes);
  bool renewedSince(const AccessTokenLocal& spent, TokenSlot slot) const;
  asio::awaitable<AuthTokenRemote> refreshAccessToken(http::HttpClient& client);
  asio::awaitable<AuthTokenRemote> refreshJwtToken(http::HttpClient& client,
                                                   std::string refreshToken);
  std::optional<std::string> signedWith(const http::HttpRequest& request,
                                        bool childSubscriberRequest) const;
  http::HttpRequest buildRepeat(const http::HttpRequest& rejected) const;

  std::shared_ptr<const DeviceProvider> deviceProvider_;
  std::shared_ptr<AuthSettings> authSettings_;
  std::shared_ptr<const UrlProvider> urlProvider_;
  std::shared_ptr<const ErrorCodeMapper> errorCodeMapper_;
  std::shared_ptr<TokenRefreshLock> refreshLock_;
};

}  // namespace qor
