#pragma once

#include <boost/asio.hpp>
#include <memory>

#include "qor/api/features/user/qor_user_access.h"
#include "qor/domain/common/failure_mapper.h"
#include "qor/domain/logic/user/usecase/app_settings_use_case.h"
#include "qor/domain/logic/user/usecase/user_features_use_case.h"
#include "qor/domain/logic/user/usecase/user_permissions_use_case.h"
#include "qor/domain/repositories/user_repository.h"

namespace qor {

// QorUserAccess: the host's feature, permission and application-setting questions about the
// signed-in user, answered from the cache behind the signed-in guard. Never waits for the
// account lock. Holds only its constructor arguments; a new object per request of the host. Made
// with std::make_shared: each operation holds the object from the call that makes it to its end,
// so the host may drop the object while operations it started run.
//
// Threads: the main queue. Failures: what `failureMapper` makes of any failure (the guard's
// AuthorizedUserOnlyException unchanged; CacheException::NoDataException while the account is
// marked as being replaced).
class UserAccessInteractor final : public QorUserAccess,
                                   public std::enable_shared_from_this<UserAccessInteractor> {
 public:
  UserAccessInteractor(std::shared_ptr<const FailureMapper> failureMapper,
                       std::shared_ptr<UserPermissionsUseCase> userPermissionsUseCase,
                       std::shared_ptr<UserFeaturesUseCase> userFeaturesUseCase,
                       std::shared_ptr<AppSettingsUseCase> appSettingsUseCase,
                       std::shared_ptr<UserRepository> userRepository);

  asio::awaitable<bool> isFeatureEnabled(FeatureParams feature) override;
  asio::awaitable<bool> isPermissionGranted(UserPermissionParams permission) override;
  asio::awaitable<bool> isAppSettingsEnabled(AppSettingParams setting) override;

 private:
  // Runs `useCase` with `params` behind the signed-in guard, mapped, holding this object until
  // it ends. The body of each operation.
  template <class UseCaseT, class Params>
  asio::awaitable<bool> check(UseCaseT& useCase, Params params);

  std::shared_ptr<const FailureMapper> failureMapper_;
  std::shared_ptr<UserPermissionsUseCase> userPermissionsUseCase_;
  std::shared_ptr<UserFeaturesUseCase> userFeaturesUseCase_;
  std::shared_ptr<AppSettingsUseCase> appSettingsUseCase_;
  std::shared_ptr<UserRepository> userRepository_;
};

}  // namespace qor
