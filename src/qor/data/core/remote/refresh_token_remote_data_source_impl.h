#pragma once

#include <functional>
#include <memory>

#include "qor/data/core/providers/url_provider.h"
#include "qor/data/core/remote/mapper/http_exception_mapper.h"
#include "qor/data/datasources/remote/refresh_token_remote_data_source.h"
#include "qor/http/http_client.h"

namespace qor {

// RefreshTokenRemoteDataSource over the shared client. One instance for the process; holds only
// its constructor arguments. Its requests are those of refresh_token_requests.h and carry the
// circuit-breaker attribute: a rejected refresh fails with CoreException::Network::Unauthorized
// and is never renewed by the refresh step with the refused refresh token in its body.
class RefreshTokenRemoteDataSourceImpl final : public RefreshTokenRemoteDataSource {
 public:
  RefreshTokenRemoteDataSourceImpl(std::shared_ptr<const UrlProvider> urlProvider,
                                   std::shared_ptr<http::HttpClient> client,
                                   std::shared_ptr<const HttpExceptionMapper> exceptionMapper);

  asio::awaitable<AuthTokenRemote> refreshJwtToken(std::string refreshToken) override;
  asio::awaitable<AuthTokenRemote> refreshAccessToken(std::string refreshToken,
                                                      std::string userAgent,
                                                      std::string baseAuthorization) override;

 private:
  // Sends the request `build` makes (inside the request wrapper) and reads the token answer.
  asio::awaitable<AuthTokenRemote> send(std::function<http::HttpRequest()> build);

  std::shared_ptr<const UrlProvider> urlProvider_;
  std::shared_ptr<http::HttpClient> client_;
  std::shared_ptr<const HttpExceptionMapper> exceptionMapper_;
};

}  // namespace qor
