#include "qor/domain/logic/user/user_access_interactor.h"

#include <utility>

#include "qor/domain/common/execute_catching.h"
#include "qor/domain/logic/user/signed_in_guard.h"

namespace qor {

UserAccessInteractor::UserAccessInteractor(
    std::shared_ptr<const FailureMapper> failureMapper,
    std::shared_ptr<UserPermissionsUseCase> userPermissionsUseCase,
    std::shared_ptr<UserFeaturesUseCase> userFeaturesUseCase,
    std::shared_ptr<AppSettingsUseCase> appSettingsUseCase,
    std::shared_ptr<UserRepository> userRepository)
    : failureMapper_(std::move(failureMapper)),
      userPermissionsUseCase_(std::move(userPermissionsUseCase)),
      userFeaturesUseCase_(std::move(userFeaturesUseCase)),
      appSettingsUseCase_(std::move(appSettingsUseCase)),
      userRepository_(std::move(userRepository)) {}

// Neither this function nor the action is a coroutine of its own: above the use case a check
// adds one frame, the catching one. The guard still runs inside executeCatching, when the check
// is awaited, and its failure is mapped like any other.
template <class UseCaseT, class Params>
asio::awaitable<bool> UserAccessInteractor::check(UseCaseT& useCase, Params params) {
  return executeCatching(
      // The action lives in the catching frame: holding the object there costs no frame of its own.
      [self = shared_from_this(), &useCase, params]() -> asio::awaitable<bool> {
        requireCompleteAccount(*self->userRepository_);
        return useCase.invoke(params);
      },
      *failureMapper_);
}

asio::awaitable<bool> UserAccessInteractor::isFeatureEnabled(FeatureParams feature) {
  return check(*userFeaturesUseCase_, feature);
}

asio::awaitable<bool> UserAccessInteractor::isPermissionGranted(UserPermissionParams permission) {
  return check(*userPermissionsUseCase_, permission);
}

asio::awaitable<bool> UserAccessInteractor::isAppSettingsEnabled(AppSettingParams setting) {
  return check(*appSettingsUseCase_, setting);
}

}  // namespace qor
