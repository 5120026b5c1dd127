/*
 * Translates each host permission into one field of the cached permissions, read anew on every
 * call. The fields are returned as stored, with no combination of flags and no role or feature
 * taken into account.
 */
#include "qor/domain/logic/user/usecase/user_permissions_use_case.h"

#include <stdexcept>
#include <utility>

namespace qor {

UserPermissionsUseCase::UserPermissionsUseCase(std::shared_ptr<UserRepository> userRepository)
    : userRepository_(std::move(userRepository)) {}

asio::awaitable<bool> UserPermissionsUseCase::execute(UserPermissionParams permission) {
  const auto permissions = co_await userRepository_->getPermissions();
  switch (permission) {
    case UserPermissionParams::WORK_ORDER_STATUS_CHANGE:
      co_return permissions.isWorkOrderStatusChange;
    case UserPermissionParams::WORK_ORDER_CHANGE:
      co_return permissions.isEditWorkOrder;
    case UserPermissionParams::NTE_CHANGE:
      co_return permissions.isChangeableNte;
    case UserPermissionParams::MASK_MONEY:
      co_return permissions.isMaskMoney;
    case UserPermissionParams::WORK_ORDER_CREATE:
      co_return permissions.isEnableCreateWorkOrder;
    case UserPermissionParams::SITE_AUDIT:
      co_return permissions.isEnableSiteAudit;
    case UserPermissionParams::PROPOSAL_PROCESS:
      co_return permissions.isProposalProcess;
  }
  // Reached by a value outside the named entries, such as one cast from an integer: it throws
  // instead of passing for a permission that is not granted.
  throw std::invalid_argument("Unknown permission");
}

}  // namespace qor
