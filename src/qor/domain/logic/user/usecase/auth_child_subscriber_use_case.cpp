#include "qor/domain/logic/user/usecase/auth_child_subscriber_use_case.h"

#include <string>
#include <utility>

#include "qor/domain/common/execute_catching.h"

namespace qor {

AuthChildSubscriberUseCase::AuthChildSubscriberUseCase(
    std::shared_ptr<GetChildProfileUseCase> getChildProfileUseCase,
    std::shared_ptr<AuthRepository> authRepository, std::shared_ptr<UserRepository> userRepository,
    std::shared_ptr<const DeviceProvider> deviceProvider)
    : getChildProfileUseCase_(std::move(getChildProfileUseCase)),
      authRepository_(std::move(authRepository)),
      userRepository_(std::move(userRepository)),
      deviceProvider_(std::move(deviceProvider)) {}

asio::awaitable<void> AuthChildSubscriberUseCase::execute(int32_t subscriberId) {
  co_await switchKeepingMark(subscriberId);
  authRepository_->setAccountIncomplete(false);
}

asio::awaitable<void> AuthChildSubscriberUseCase::switchKeepingMark(int32_t subscriberId) {
  // Marked before the first change: a kill from here on until the mark goes leaves a state that
  // is never answered from. A reload that marked the account already keeps its mark on failure.
  const bool wasIncomplete = authRepository_->isAccountIncomplete();
  const std::shared_ptr<const AuthRepository::SavedTokens> saved = authRepository_->saveTokens();
  authRepository_->setAccountIncomplete(true);
  co_await executeAction(
      [this, subscriberId]() -> asio::awaitable<void> {
        co_await authRepository_->authWithChildSubscriberJwtToken(std::to_string(subscriberId),
                                                                  deviceProvider_->userAgent());
        co_await getChildProfileUseCase_->stage(subscriberId);
      },
      [this, saved, wasIncomplete] {
        // Nothing reached the cache yet: the earlier tokens make the earlier account whole again.
        authRepository_->restoreTokens(*saved);
        if (!wasIncomplete) authRepository_->setAccountIncomplete(false);
      });
  // From the move on, a failure leaves the account marked: the cache may hold part of the new
  // subscriber's profile (a settings value written before a failed move stays).
  co_await getChildProfileUseCase_->finish();
  co_await userRepository_->setCurrentSubscriber(subscriberId);
}

}  // namespace qor
