/*
 * Imports the host's tokens in one locked sequence: check the values, store them in the form their
 * type needs, then load the account for the given subscriber. The steps share one executeCatching,
 * so a failure in any of them passes through failureMapper_ and stops the later ones.
 */
#include "qor/domain/logic/migration/migration_interactor.h"

#include <stdexcept>
#include <utility>

#include "qor/api/exceptions/sdk_exception.h"
#include "qor/domain/common/execute_catching.h"
#include "qor/domain/common/holding.h"

namespace qor {

MigrationInteractor::MigrationInteractor(
    std::shared_ptr<const FailureMapper> failureMapper,
    std::shared_ptr<const Validator> emptyValueValidator,
    std::shared_ptr<TokenRepository> tokenRepository,
    std::shared_ptr<GetAccountDataUseCase> getAccountDataUseCase,
    std::shared_ptr<UserRepository> userRepository, std::shared_ptr<AccountLock> accountLock)
    : failureMapper_(std::move(failureMapper)),
      emptyValueValidator_(std::move(emptyValueValidator)),
      tokenRepository_(std::move(tokenRepository)),
      getAccountDataUseCase_(std::move(getAccountDataUseCase)),
      userRepository_(std::move(userRepository)),
      accountLock_(std::move(accountLock)) {}

asio::awaitable<void> MigrationInteractor::migration(ConfigurationMigrationParams params) {
  return holding(shared_from_this(), migrationHeld(std::move(params)));
}

asio::awaitable<void> MigrationInteractor::migrationHeld(ConfigurationMigrationParams params) {
  co_await executeCatching(
      [&]() -> asio::awaitable<void> {
        // The list holds pointers, so no token is copied for the check. It runs before the lock is
        // requested, so an empty value fails without waiting for other account operations.
        for (const auto* value : {&params.token, &params.refreshToken, &params.tokenType}) {
          if (!emptyValueValidator_->isValid(*value)) {
            ValidationParamsException::EmptyParamsException::raise();
          }
        }
        auto guard = co_await accountLock_->lock();
        co_await storeTokens(params);
        co_await loadProfile(params.defaultSubscribeId);
      },
      *failureMapper_);
}

// Not a coroutine: it picks the repository call and returns its awaitable, which the caller must
// await while params is alive.
asio::awaitable<void> MigrationInteractor::storeTokens(const ConfigurationMigrationParams& p) {
  switch (p.migrationType) {
    case MigrationTokenTypeParams::ACCESS_TOKEN:
      return tokenRepository_->saveAccessToken(p.token, p.tokenType, p.refreshToken);
    case MigrationTokenTypeParams::JWT_TOKEN:
      // The imported JWT is its own parent, so a subscriber switch and a refresh of a universal
      // account can go back to it.
      return tokenRepository_->saveParentJwtToken(p.token, p.tokenType, p.refreshToken, p.token,
                                                  p.refreshToken, p.tokenType);
  }
  // Reached only by a value that matches neither case. It throws at the call itself, still inside
  // migrationHeld's executeCatching, so the profile load does not start.
  throw std::invalid_argument("Unknown migration token type");
}

asio::awaitable<void> MigrationInteractor::loadProfile(int32_t subscriberId) {
  return executeAction(
      [this, subscriberId] { return getAccountDataUseCase_->invoke(subscriberId); },
      [this] { return userRepository_->clearProfileData(); });
}

}  // namespace qor
