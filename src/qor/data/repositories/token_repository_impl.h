#pragma once

#include <memory>

#include "qor/data/core/remote/feature/token_refresh_lock.h"
#include "qor/data/datasources/remote/refresh_token_remote_data_source.h"
#include "qor/data/datasources/settings/auth_settings.h"
#include "qor/domain/repositories/token_repository.h"

namespace qor {

// TokenRepository over the token store and the refresh requests. Keeps no state: every
// operation reads the token store when it runs, and its only effect is the record it stores.
// One instance for the process; holds its arguments for its life.
//
// refreshToken() renews under `refreshLock`, the lock of the HTTP client's refresh step, so the
// host's refresh and the step never spend one refresh token twice. It reads the stored record
// once before taking the lock and again once it holds it; when the two differ, another refresh
// renewed the tokens meanwhile and nothing is sent; a renewal refused while the stored refresh
// token changed (another process renewed outside the lock) keeps the stored tokens and succeeds.
// The lock is released on every way out,
// failure and cancellation included. The refresh requests must carry the step's circuit-breaker
// attribute (RefreshTokenRemoteDataSource sets it): a 401 on them must not make the step wait
// for the lock this call holds.
//
// Threads: the main queue. Failures: see TokenRepository; a cancellation while waiting for the
// lock is system_error(operation_aborted) and leaves the lock and the record as they were.
class TokenRepositoryImpl final : public TokenRepository {
 public:
  TokenRepositoryImpl(std::shared_ptr<AuthSettings> authSettings,
                      std::shared_ptr<RefreshTokenRemoteDataSource> refreshTokenRemoteDataSource,
                      std::shared_ptr<TokenRefreshLock> refreshLock);

  asio::awaitable<void> saveParentJwtToken(std::string currentUserToken,
                                           std::string currentUserTokenType,
                                           std::string currentUserRefreshToken,
                                           std::string parentUserToken,
                                           std::string parentUserRefreshToken,
                                           std::string parentUserTokenType) override;
  asio::awaitable<QorSdkToken> getToken() override;
  asio::awaitable<void> refreshToken(std::string userAgent, std::string baseAuthorization) override;
  asio::awaitable<void> saveJwtToken(std::string token, std::string tokenType,
                                     std::string refreshToken) override;
  asio::awaitable<void> saveAccessToken(std::string token, std::string tokenType,
                                        std::string refreshToken) override;

 private:
  std::shared_ptr<AuthSettings> authSettings_;
  std::shared_ptr<RefreshTokenRemoteDataSource> remote_;
  std::shared_ptr<TokenRefreshLock> refreshLock_;
};

}  // namespace qor
