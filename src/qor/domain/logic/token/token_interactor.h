#pragma once

#include <boost/asio.hpp>
#include <memory>

#include "qor/api/features/token/qor_token.h"
#include "qor/domain/common/failure_mapper.h"
#include "qor/domain/device/device_provider.h"
#include "qor/domain/repositories/token_repository.h"

namespace qor {

// QorToken: the stored tokens as the host sees them (the refresh token, and the token type with
// the access token), and a renewal on the host's request, as TokenRepository gives them: signed
// out, the read-out is empty and a renewal fails. Holds only its constructor arguments; a new
// object per request. Made with std::make_shared: each operation holds the object from the call
// that makes it to its end, so the host may drop the object while operations it started run.
//
// Threads: the main queue. Failures: what `failureMapper` makes of any failure.
class TokenInteractor final : public QorToken,
                              public std::enable_shared_from_this<TokenInteractor> {
 public:
  TokenInteractor(std::shared_ptr<const DeviceProvider> deviceProvider,
                  std::shared_ptr<const FailureMapper> failureMapper,
                  std::shared_ptr<TokenRepository> tokenRepository);

  asio::awaitable<QorSdkToken> getToken() override;
  // Renews, then answers the values read after the renewal.
  asio::awaitable<QorSdkToken> refreshToken() override;

 private:
  // The operations' bodies, run while the public operation that made them holds this object.
  asio::awaitable<QorSdkToken> getTokenHeld();
  asio::awaitable<QorSdkToken> refreshTokenHeld();

  std::shared_ptr<const DeviceProvider> deviceProvider_;
  std::shared_ptr<const FailureMapper> failureMapper_;
  std::shared_ptr<TokenRepository> tokenRepository_;
};

}  // namespace qor
