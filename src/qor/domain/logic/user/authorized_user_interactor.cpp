#include "qor/domain/logic/user/authorized_user_interactor.h"

#include <utility>

#include "qor/api/exceptions/user_feature_exception.h"
#include "qor/domain/common/execute_catching.h"
#include "qor/domain/common/holding.h"
#include "qor/domain/logic/user/signed_in_guard.h"

namespace qor {

AuthorizedUserInteractor::AuthorizedUserInteractor(
    std::shared_ptr<UserRepository> userRepository,
    std::shared_ptr<UserFeaturesUseCase> userFeaturesUseCase,
    std::shared_ptr<const FailureMapper> failureMapper,
    std::shared_ptr<ClearUserDataUseCase> clearUserDataUseCase,
    std::shared_ptr<AuthChildSubscriberUseCase> authChildSubscriberUseCase,
    std::shared_ptr<RefreshAccountDataUseCase> refreshAccountDataUseCase,
    std::shared_ptr<AccountLock> accountLock)
    : userRepository_(std::move(userRepository)),
      userFeaturesUseCase_(std::move(userFeaturesUseCase)),
      failureMapper_(std::move(failureMapper)),
      clearUserDataUseCase_(std::move(clearUserDataUseCase)),
      authChildSubscriberUseCase_(std::move(authChildSubscriberUseCase)),
      refreshAccountDataUseCase_(std::move(refreshAccountDataUseCase)),
      accountLock_(std::move(accountLock)) {}

asio::awaitable<void> AuthorizedUserInteractor::setCurrentSubscriber(int32_t subscriberId) {
  return holding(shared_from_this(), setCurrentSubscriberHeld(subscriberId));
}

asio::awaitable<void> AuthorizedUserInteractor::setCurrentSubscriberHeld(int32_t subscriberId) {
  co_await executeCatching(
      [this, subscriberId]() -> asio::awaitable<void> {
        auto guard = co_await accountLock_->lock();
        // Checked under the lock, so a logout queued before this switch is seen.
        co_await requireSignedInOrWipe(*userRepository_);
        requireCompleteAccount(*userRepository_);
        // Until the switch ends, the reads answer the account it started from, never the rows
        // it writes on the way.
        const auto held = co_await userRepository_->holdCurrentAccount();
        if (!co_await userFeaturesUseCase_->invoke(FeatureParams::UNIVERSAL)) {
          UserFeatureException::UniversalUserOnlyException::raise();
        }
        co_await authChildSubscriberUseCase_->invoke(subscriberId);
      },
      *failureMapper_);
}

runtime::Flow<std::vector<Subscriber>> AuthorizedUserInteractor::subscribeSubsidiaries() {
  return userRepository_->subscribeSubsidiaries();
}

asio::awaitable<void> AuthorizedUserInteractor::refreshUserProfile() {
  return holding(shared_from_this(), refreshUserProfileHeld());
}

asio::awaitable<void> AuthorizedUserInteractor::refreshUserProfileHeld() {
  co_await executeCatching(
      [this]() -> asio::awaitable<void> {
        auto guard = co_await accountLock_->lock();
        co_await requireSignedInOrWipe(*userRepository_);
        // As for a switch; a marked account is held by nothing and stays refused until mended.
        const auto held = co_await userRepository_->holdCurrentAccount();
        co_await refreshAccountDataUseCase_->invoke(NoParams{});
      },
      *failureMapper_);
}

runtime::Flow<User> AuthorizedUserInteractor::subscribeUser() {
  return userRepository_->subscribeUser();
}

asio::awaitable<int32_t> AuthorizedUserInteractor::getDefaultUserSetupId() {
  return holding(shared_from_this(), getDefaultUserSetupIdHeld());
}

asio::awaitable<int32_t> AuthorizedUserInteractor::getDefaultUserSetupIdHeld() {
  requireCompleteAccountMapped();
  co_return (co_await userRepository_->getUserSettings()).defaultHvUserSetupId;
}

asio::awaitable<int32_t> AuthorizedUserInteractor::getUserId() {
  return holding(shared_from_this(), getUserIdHeld());
}

asio::awaitable<int32_t> AuthorizedUserInteractor::getUserIdHeld() {
  requireCompleteAccountMapped();
  co_return co_await userRepository_->getUserId();
}

void AuthorizedUserInteractor::requireCompleteAccountMapped() {
  // The guard's own failures are the SDK's already; a store it cannot read is mapped like any
  // other failure, not handed to the host as an internal one.
  try {
    requireCompleteAccount(*userRepository_);
  } catch (...) {
    std::rethrow_exception(failureMapper_->map(std::current_exception()));
  }
}

asio::awaitable<void> AuthorizedUserInteractor::logout() {
  return holding(shared_from_this(), logoutHeld());
}

asio::awaitable<void> AuthorizedUserInteractor::logoutHeld() {
  co_await executeCatching(
      [this]() -> asio::awaitable<void> {
        // The credentials go whatever the checks found (a cache file replaced, and settings
        // that cannot be read to mark it): what they could not do is reported after.
        std::exception_ptr checkFailure;
        auto guard = co_await accountLock_->lockWhateverTheChecks(checkFailure);
        co_await clearUserDataUseCase_->invoke(NoParams{});
        if (checkFailure) std::rethrow_exception(checkFailure);
      },
      *failureMapper_);
}

asio::awaitable<bool> AuthorizedUserInteractor::isQuestionOptional() {
  return holding(shared_from_this(), isQuestionOptionalHeld());
}

asio::awaitable<bool> AuthorizedUserInteractor::isQuestionOptionalHeld() {
  co_return co_await executeCatching(
      [this] {
        // Answers signed out too, but never from a marked account: the flag is the subscriber's.
        requireUnmarkedAccount(*userRepository_);
        return userRepository_->isQuestionOptional();
      },
      *failureMapper_);
}

}  // namespace qor
