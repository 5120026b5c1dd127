#pragma once

#include <memory>

#include "qor/data/core/providers/url_provider.h"
#include "qor/data/core/remote/mapper/http_exception_mapper.h"
#include "qor/data/datasources/remote/refresh_token_remote_data_source.h"
#include "qor/http/http_client.h"

namespace qor {

// RefreshTokenRemoteDataSource over the shared client. One instance for the process; holds only
// its constructor arguments. Its requests carry the refresh step's circuit-breaker attribute,
// like the step's own refreshes: a rejected refresh is final (CoreException::Network::
// Unauthorized for any answer outside 200-299) and never starts another refresh and a repeat
// that would carry the spent refresh token, nor waits for the refresh lock its caller holds.
class RefreshTokenRemoteDataSourceImpl final : public RefreshTokenRemoteDataSource {
 public:
  RefreshTokenRemoteDataSourceImpl(std::shared_ptr<const UrlProvider> urlProvider,
                                   std::shared_ptr<http::HttpClient> client,
                                   std::shared_ptr<const HttpExceptionMapper> exceptionMapper);

  asio::awaitable<AuthTokenRemote> refreshJwtToken(std::string refreshToken) override;
  asio::awaitable<AuthTokenRemote> refreshAccessToken(std::string refreshToken,
                                                      std::string userAgent,
                                                      std::string baseAuthorization) override;

  // The refresh form: grant_type, refresh_token, user_type, in this order.
  static http::FormFields refreshForm(const std::string& refreshToken);

 private:
  std::shared_ptr<const UrlProvider> urlProvider_;
  std::shared_ptr<http::HttpClient> client_;
  std::shared_ptr<const HttpExceptionMapper> exceptionMapper_;
};

}  // namespace qor
