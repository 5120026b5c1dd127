/*
 * Trades a refresh token for a new token answer, in two variants that differ only in the request
 * they build. Each public method hands a builder lambda to send(), which builds, sends and decodes
 * inside requestCatching, so a failure at any of those stages reaches the caller as whatever the
 * exception mapper returns. The coroutines use the members through this, so the object must
 * outlive every pending call.
 */
#include "qor/data/core/remote/refresh_token_remote_data_source_impl.h"

#include "qor/data/core/remote/feature/refresh_token_requests.h"
#include "qor/data/core/remote/tools/request_catching.h"
#include "qor/data/core/remote/tools/token_answer.h"

namespace qor {

RefreshTokenRemoteDataSourceImpl::RefreshTokenRemoteDataSourceImpl(
    std::shared_ptr<const UrlProvider> urlProvider, std::shared_ptr<http::HttpClient> client,
    std::shared_ptr<const HttpExceptionMapper> exceptionMapper)
    : urlProvider_(std::move(urlProvider)),
      client_(std::move(client)),
      exceptionMapper_(std::move(exceptionMapper)) {}

asio::awaitable<AuthTokenRemote> RefreshTokenRemoteDataSourceImpl::refreshJwtToken(
    std::string refreshToken) {
  // Capturing by reference works because the parameters live in this coroutine's frame, which
  // outlasts the awaited send().
  co_return co_await send([&] { return refreshJwtTokenRequest(*urlProvider_, refreshToken); });
}

asio::awaitable<AuthTokenRemote> RefreshTokenRemoteDataSourceImpl::refreshAccessToken(
    std::string refreshToken, std::string userAgent, std::string baseAuthorization) {
  co_return co_await send([&] {
    return refreshAccessTokenRequest(*urlProvider_, refreshToken, userAgent, baseAuthorization);
  });
}

asio::awaitable<AuthTokenRemote> RefreshTokenRemoteDataSourceImpl::send(
    std::function<http::HttpRequest()> build) {
  co_return co_await requestCatching<AuthTokenRemote>(
      [&]() -> asio::awaitable<AuthTokenRemote> {
        auto response = co_await client_->send(build());
        co_return receiveTokenAnswer(response);
      },
      [this](std::exception_ptr failure) { return exceptionMapper_->map(failure); });
}

}  // namespace qor
