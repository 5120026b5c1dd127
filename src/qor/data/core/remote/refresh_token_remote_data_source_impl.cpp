#include "qor/data/core/remote/refresh_token_remote_data_source_impl.h"

#include "qor/data/core/remote/feature/auth_refresh_token_feature.h"
#include "qor/data/core/remote/models/params/token/refresh_jwt_token_remote_params.h"
#include "qor/data/core/remote/tools/json_body.h"
#include "qor/data/core/remote/tools/request_catching.h"

namespace qor {

RefreshTokenRemoteDataSourceImpl::RefreshTokenRemoteDataSourceImpl(
    std::shared_ptr<const UrlProvider> urlProvider, std::shared_ptr<http::HttpClient> client,
    std::shared_ptr<const HttpExceptionMapper> exceptionMapper)
    : urlProvider_(std::move(urlProvider)),
      client_(std::move(client)),
      exceptionMapper_(std::move(exceptionMapper)) {}

http::FormFields RefreshTokenRemoteDataSourceImpl::refreshForm(const std::string& refreshToken) {
  return {{"grant_type", "refresh_token"},
          {"refresh_token", refreshToken},
          {"user_type", "Subscriber"}};
}

asio::awaitable<AuthTokenRemote> RefreshTokenRemoteDataSourceImpl::refreshJwtToken(
    std::string refreshToken) {
  RefreshJwtTokenRemoteParams body{std::string(RefreshJwtTokenRemoteParams::kRefreshTokenGrantType),
                                   std::move(refreshToken)};
  co_return co_await requestCatching<AuthTokenRemote>(
      [this, body = std::move(body)]() -> asio::awaitable<AuthTokenRemote> {
        http::HttpRequest request;
        request.method = "POST";
        request.url = urlProvider_->provideRefreshJwtToken();
        request.setJsonBody(json::encodeJson(body));
        request.attributes.put(AuthRefreshTokenFeature::circuitBreakerKey());
        auto response = co_await client_->send(std::move(request));
        co_return receiveJson<AuthTokenRemote>(response, "AuthTokenRemote");
      },
      [this](std::exception_ptr failure) { return exceptionMapper_->map(failure); });
}

asio::awaitable<AuthTokenRemote> RefreshTokenRemoteDataSourceImpl::refreshAccessToken(
    std::string refreshToken, std::string userAgent, std::string baseAuthorization) {
  auto form = refreshForm(refreshToken);
  co_return co_await requestCatching<AuthTokenRemote>(
      [&]() -> asio::awaitable<AuthTokenRemote> {
        http::HttpRequest request;
        request.method = "POST";
        request.url = urlProvider_->provideRefreshToken();
        request.setFormBody(form);
        request.appendHeader("Authorization", baseAuthorization);
        request.appendHeader("User-Agent", userAgent);
        request.attributes.put(AuthRefreshTokenFeature::circuitBreakerKey());
        auto response = co_await client_->send(std::move(request));
        co_return receiveJson<AuthTokenRemote>(response, "AuthTokenRemote");
      },
      [this](std::exception_ptr failure) { return exceptionMapper_->map(failure); });
}

}  // namespace qor
