#pragma once

#include <boost/asio.hpp>
#include <cstdint>
#include <memory>
#include <vector>

#include "qor/api/features/user/qor_authorized_user.h"
#include "qor/domain/common/account_lock.h"
#include "qor/domain/common/failure_mapper.h"
#include "qor/domain/logic/user/usecase/auth_child_subscriber_use_case.h"
#include "qor/domain/logic/user/usecase/clear_user_data_use_case.h"
#include "qor/domain/logic/user/usecase/refresh_account_data_use_case.h"
#include "qor/domain/logic/user/usecase/user_features_use_case.h"
#include "qor/domain/repositories/user_repository.h"

namespace qor {

// QorAuthorizedUser: the signed-in user's profile and subsidiaries (streams and reads), profile
// refresh, subscriber switch, logout.
//
// setCurrentSubscriber, refreshUserProfile and logout each run whole under the process-wide
// account lock (so a logout never interleaves with a refresh, nor one switch with another); the
// reads and the streams never wait for it. Holds only its constructor arguments; a new object
// per request of the host. Made with std::make_shared: each operation holds the object from the
// call that makes it to its end, so the host may drop the object while operations it started run.
//
// While setCurrentSubscriber or refreshUserProfile runs, the reads of every SDK object of the
// process on this cache answer the account as it was when the operation began (when that account
// was whole), until the operation ends: never the half-written rows of one that is under way.
//
// Threads: the main queue. Failures: the signed-in guard's AuthorizedUserOnlyException as is.
// While the account is marked as being replaced and no operation of this process holds it (a
// switch or a reload cut short by a kill or a failure, or run by another process), getUserId,
// getDefaultUserSetupId, isQuestionOptional and setCurrentSubscriber fail with
// CacheException::NoDataException until a refreshUserProfile or a logout mends it. A failed switch
// leaves the previous account, or that marked state once the new profile had reached the cache.
// setCurrentSubscriber, refreshUserProfile, logout and isQuestionOptional throw what
// `failureMapper` makes of any failure (a cancellation included); getUserId and
// getDefaultUserSetupId map a failure of their guard (a store that cannot be read) and pass a
// failed cache read through unchanged; the streams pass their failures to the collector
// unchanged.
class AuthorizedUserInteractor final
    : public QorAuthorizedUser,
      public std::enable_shared_from_this<AuthorizedUserInteractor> {
 public:
  AuthorizedUserInteractor(std::shared_ptr<UserRepository> userRepository,
                           std::shared_ptr<UserFeaturesUseCase> userFeaturesUseCase,
                           std::shared_ptr<const FailureMapper> failureMapper,
                           std::shared_ptr<ClearUserDataUseCase> clearUserDataUseCase,
                           std::shared_ptr<AuthChildSubscriberUseCase> authChildSubscriberUseCase,
                           std::shared_ptr<RefreshAccountDataUseCase> refreshAccountDataUseCase,
                           std::shared_ptr<AccountLock> accountLock);

  asio::awaitable<void> setCurrentSubscriber(int32_t subscriberId) override;
  runtime::Flow<std::vector<Subscriber>> subscribeSubsidiaries() override;
  asio::awaitable<void> refreshUserProfile() override;
  runtime::Flow<User> subscribeUser() override;
  asio::awaitable<int32_t> getDefaultUserSetupId() override;
  asio::awaitable<int32_t> getUserId() override;
  asio::awaitable<void> logout() override;
  asio::awaitable<bool> isQuestionOptional() override;

 private:
  // The operations' bodies, run while the public operation that made them holds this object.
  asio::awaitable<void> setCurrentSubscriberHeld(int32_t subscriberId);
  asio::awaitable<void> refreshUserProfileHeld();
  asio::awaitable<int32_t> getDefaultUserSetupIdHeld();
  asio::awaitable<int32_t> getUserIdHeld();
  asio::awaitable<void> logoutHeld();
  asio::awaitable<bool> isQuestionOptionalHeld();
  void requireCompleteAccountMapped();

  std::shared_ptr<UserRepository> userRepository_;
  std::shared_ptr<UserFeaturesUseCase> userFeaturesUseCase_;
  std::shared_ptr<const FailureMapper> failureMapper_;
  std::shared_ptr<ClearUserDataUseCase> clearUserDataUseCase_;
  std::shared_ptr<AuthChildSubscriberUseCase> authChildSubscriberUseCase_;
  std::shared_ptr<RefreshAccountDataUseCase> refreshAccountDataUseCase_;
  std::shared_ptr<AccountLock> accountLock_;
};

}  // namespace qor
