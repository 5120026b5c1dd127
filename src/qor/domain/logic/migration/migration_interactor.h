#pragma once

#include <boost/asio.hpp>
#include <cstdint>
#include <memory>

#include "qor/api/features/migration/qor_migration.h"
#include "qor/domain/common/account_lock.h"
#include "qor/domain/common/failure_mapper.h"
#include "qor/domain/common/validator.h"
#include "qor/domain/logic/user/usecase/get_account_data_use_case.h"
#include "qor/domain/repositories/token_repository.h"
#include "qor/domain/repositories/user_repository.h"

namespace qor {

// QorMigration: stores tokens the host obtained itself as the SDK's own (an access token as a
// bearer record; a JWT as a child-subscriber record that is its own parent), then loads the
// account as after a sign-in. When that load fails the wipe runs (UserRepository::clearProfileData:
// tokens, flag and every cached profile record), so nothing of a user who is not signed in stays
// behind.
//
// Runs whole under the process-wide account lock. Holds only its constructor arguments; a new
// object per request of the host. Made with std::make_shared: each operation holds the object
// from the call that makes it to its end, so the host may drop the object while operations it
// started run.
//
// Threads: the main queue. Failures: an empty token, refresh token or token type (checked in
// that order) throws EmptyParamsException and stores nothing; everything else, a cancellation
// included, throws what `failureMapper` makes of it.
class MigrationInteractor final : public QorMigration,
                                  public std::enable_shared_from_this<MigrationInteractor> {
 public:
  MigrationInteractor(std::shared_ptr<const FailureMapper> failureMapper,
                      std::shared_ptr<const Validator> emptyValueValidator,
                      std::shared_ptr<TokenRepository> tokenRepository,
                      std::shared_ptr<GetAccountDataUseCase> getAccountDataUseCase,
                      std::shared_ptr<UserRepository> userRepository,
                      std::shared_ptr<AccountLock> accountLock);

  asio::awaitable<void> migration(ConfigurationMigrationParams params) override;

 private:
  // The operation's body, run while the public operation that made it holds this object.
  asio::awaitable<void> migrationHeld(ConfigurationMigrationParams params);

  asio::awaitable<void> storeTokens(const ConfigurationMigrationParams& params);
  asio::awaitable<void> loadProfile(int32_t subscriberId);

  std::shared_ptr<const FailureMapper> failureMapper_;
  std::shared_ptr<const Validator> emptyValueValidator_;
  std::shared_ptr<TokenRepository> tokenRepository_;
  std::shared_ptr<GetAccountDataUseCase> getAccountDataUseCase_;
  std::shared_ptr<UserRepository> userRepository_;
  std::shared_ptr<AccountLock> accountLock_;
};

}  // namespace qor
