#pragma once

#include <memory>

#include "qor/data/core/remote/feature/token_refresh_lock.h"
#include "qor/data/datasources/remote/refresh_token_remote_data_source.h"
#include "qor/data/datasources/settings/auth_settings.h"
#include "qor/data/repositories/held_account.h"
#include "qor/domain/repositories/token_repository.h"
#include "qor/runtime/async_mutex.h"

namespace qor {

// TokenRepository over the token store and the refresh requests. Keeps no state: every
// operation reads the token store when it runs, and its only effect is the record it stores.
// One instance for the process; holds its arguments for its life.
//
// getToken() of a signed-in user answers, while an account operation of this process holds the
// account (UserRepository::holdCurrentAccount, through `heldAccount`, shared with the user
// repositories of the same cache; a holder of its own when none is given) and the account is
// marked incomplete, the read-out taken when the hold began, its failure included, as the reads
// answer the held account: never the parent's tokens or the next subscriber's that the operation
// stores on the way. Held but unmarked, the stored tokens are the held account's own, and it
// answers those: a renewal by the HTTP client's refresh step during the operation (a 401 on one
// of its requests) spent the held refresh token. Signed out it answers the empty read-out.
//
// refreshToken() renews under `refreshLock`, the lock of the HTTP client's refresh step, so the
// host's refresh and the step never spend one refresh token twice. Before that it takes
// `accountLock` (when given: the lock of the account operations, which also holds across
// processes; taken as a plain lock, without the checks an account operation makes), so a renewal
// never lands between the steps of a subscriber switch or a profile reload, which replace the
// record it would store over. It reads the stored record once before taking the locks and again
// once it holds them; when the two differ, another refresh renewed the tokens meanwhile (or an
// account operation replaced them with fresh ones) and nothing is sent; a renewal refused while
// the stored refresh token changed (another process renewed outside the lock) keeps the stored
// tokens and succeeds. The locks are released on every way out, failure and cancellation
// included. The refresh requests must carry the step's circuit-breaker
// attribute (RefreshTokenRemoteDataSource sets it): a 401 on them must not make the step wait
// for the lock this call holds.
//
// Threads: the main queue. Failures: see TokenRepository; a cancellation while waiting for a
// lock is system_error(operation_aborted) and leaves the locks and the record as they were.
class TokenRepositoryImpl final : public TokenRepository {
 public:
  TokenRepositoryImpl(std::shared_ptr<AuthSettings> authSettings,
                      std::shared_ptr<RefreshTokenRemoteDataSource> refreshTokenRemoteDataSource,
                      std::shared_ptr<TokenRefreshLock> refreshLock,
                      std::shared_ptr<runtime::AsyncMutex> accountLock = nullptr,
                      std::shared_ptr<HeldAccount> heldAccount = nullptr);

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
  std::shared_ptr<runtime::AsyncMutex> accountLock_;
  std::shared_ptr<HeldAccount> held_;
};

}  // namespace qor
