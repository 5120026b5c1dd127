#include "qor/domain/logic/user/usecase/auth_child_subscriber_use_case.h"

#include <string>
#include <utility>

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
  co_await authRepository_->authWithChildSubscriberJwtToken(std::to_string(subscriberId),
                                                            deviceProvider_->userAgent());
  co_await getChildProfileUseCase_->invoke(subscriberId);
  co_await userRepository_->setCurrentSubscriber(subscriberId);
}

}  // namespace qor
