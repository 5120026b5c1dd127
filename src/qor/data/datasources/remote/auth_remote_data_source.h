#pragma once

#include <boost/asio.hpp>
#include <string>

#include "qor/data/model/auth/access_token_data.h"
#include "qor/http/form_url_encoding.h"

namespace qor {

namespace asio = boost::asio;

// The sign-in requests of the service: SSO lookup, SSO client registration and the three token
// requests. Each call sends exactly one request through the shared HTTP client and stores
// nothing.
//
// Threads: call on the main queue; completes there.
// Failures: a client-error answer carrying the service's error document as
// CoreException::Network::Response; the refresh step's CoreException::Network::Unauthorized; every
// other HTTP, transport, time-out, decoding or cancellation failure unchanged.
class AuthRemoteDataSource {
 public:
  virtual ~AuthRemoteDataSource() = default;
  AuthRemoteDataSource() = default;
  AuthRemoteDataSource(const AuthRemoteDataSource&) = delete;
  AuthRemoteDataSource& operator=(const AuthRemoteDataSource&) = delete;

  // Registers the device as a client of the SSO invitation; the answer's body is not read.
  virtual asio::awaitable<void> ssoClientRegistration(std::string invitationKey,
                                                      std::string clientIdentifier,
                                                      std::string clientDescription) = 0;
  // The identity provider's sign-in URL for the SSO identifier, as the service sends it.
  virtual asio::awaitable<std::string> getSso(std::string ssoId) = 0;
  // A child subscriber's JWT, requested with the parent user's authorization.
  virtual asio::awaitable<AccessTokenData> retrieveChildSubscriberJwtToken(
      std::string subscriberId, std::string userAgent) = 0;
  // The JWT of a user id and password sign-in.
  virtual asio::awaitable<AccessTokenData> retrieveJwtToken(std::string userId,
                                                            std::string password,
                                                            std::string baseAuthorization) = 0;
  // The OAuth-style token request; `params` go on the wire as a form, in their order.
  virtual asio::awaitable<AccessTokenData> retrieveAccessToken(http::FormFields params,
                                                               std::string userAgent,
                                                               std::string baseAuthorization) = 0;
};

}  // namespace qor
