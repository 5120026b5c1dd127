#pragma once

#include <boost/asio.hpp>
#include <string>

#include "qor/data/core/remote/models/response/auth/auth_token_remote.h"

namespace qor {

namespace asio = boost::asio;

// The two requests that exchange a refresh token for new tokens. Each call sends one request
// through the shared HTTP client and hands back the answer as it came; storing it is the
// caller's business.
//
// Threads: call on the main queue; completes there.
// Failures: as AuthRemoteDataSource.
class RefreshTokenRemoteDataSource {
 public:
  virtual ~RefreshTokenRemoteDataSource() = default;
  RefreshTokenRemoteDataSource() = default;
  RefreshTokenRemoteDataSource(const RefreshTokenRemoteDataSource&) = delete;
  RefreshTokenRemoteDataSource& operator=(const RefreshTokenRemoteDataSource&) = delete;

  // The JSON refresh at the mobile JWT service.
  virtual asio::awaitable<AuthTokenRemote> refreshJwtToken(std::string refreshToken) = 0;
  // The form refresh at the OAuth-style token endpoint.
  virtual asio::awaitable<AuthTokenRemote> refreshAccessToken(std::string refreshToken,
                                                              std::string userAgent,
                                                              std::string baseAuthorization) = 0;
};

}  // namespace qor
