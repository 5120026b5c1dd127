#pragma once

// Read-out and refresh of the current tokens. Implemented by the domain's
// TokenInteractor. Both run on the main queue and throw an SdkException on failure.

#include <boost/asio.hpp>

#include "qor/api/features/token/qor_sdk_token.h"

namespace qor {

namespace asio = boost::asio;

class QorToken {
 public:
  virtual ~QorToken() = default;

  // The stored refresh token as `token` and the authorization value. Signed out: an empty
  // `token` and an `authorization` of one blank, whatever is stored.
  virtual asio::awaitable<QorSdkToken> getToken() = 0;
  // Refreshes the tokens now, then answers the new values. Signed out, fails with
  // SdkException::NetworkException::Unauthorized and sends nothing.
  virtual asio::awaitable<QorSdkToken> refreshToken() = 0;
};

}  // namespace qor
