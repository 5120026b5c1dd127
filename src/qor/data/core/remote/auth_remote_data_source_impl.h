#pragma once

#include <memory>

#include "qor/data/core/providers/url_provider.h"
#include "qor/data/core/remote/mapper/access_token_mapper.h"
#include "qor/data/core/remote/mapper/http_exception_mapper.h"
#include "qor/data/datasources/remote/auth_remote_data_source.h"
#include "qor/data/datasources/settings/auth_settings.h"
#include "qor/http/http_client.h"

namespace qor {

// AuthRemoteDataSource over the shared client. One instance for the process; holds only its
// constructor arguments. The child-subscriber request reads the parent authorization afresh on
// every call and carries the refresh step's "AuthChildSubscriber" marker.
class AuthRemoteDataSourceImpl final : public AuthRemoteDataSource {
 public:
  AuthRemoteDataSourceImpl(std::shared_ptr<const UrlProvider> urlProvider,
                           std::shared_ptr<http::HttpClient> client,
                           std::shared_ptr<const HttpExceptionMapper> exceptionMapper,
                           std::shared_ptr<const AccessTokenMapper> accessTokenMapper,
                           std::shared_ptr<AuthSettings> authSettings);

  asio::awaitable<void> ssoClientRegistration(std::string invitationKey,
                                              std::string clientIdentifier,
                                              std::string clientDescription) override;
  asio::awaitable<std::string> getSso(std::string ssoId) override;
  asio::awaitable<AccessTokenData> retrieveChildSubscriberJwtToken(std::string subscriberId,
                                                                   std::string userAgent) override;
  asio::awaitable<AccessTokenData> retrieveJwtToken(std::string userId, std::string password,
                                                    std::string baseAuthorization) override;
  asio::awaitable<AccessTokenData> retrieveAccessToken(http::FormFields params,
                                                       std::string userAgent,
                                                       std::string baseAuthorization) override;

 private:
  // Sends the request that `build` makes and reads the token answer, all inside the request
  // wrapper (a failure of `build` is mapped like any other).
  asio::awaitable<AccessTokenData> requestToken(std::function<http::HttpRequest()> build);

  std::shared_ptr<const UrlProvider> urlProvider_;
  std::shared_ptr<http::HttpClient> client_;
  std::shared_ptr<const HttpExceptionMapper> exceptionMapper_;
  std::shared_ptr<const AccessTokenMapper> accessTokenMapper_;
  std::shared_ptr<AuthSettings> authSettings_;
};

}  // namespace qor
