/*
 * Searches the cached role ids for the number roleId gives the role; a user with an empty list
 * holds no role.
 */
#include "qor/domain/logic/user/usecase/user_role_use_case.h"

#include <algorithm>
#include <utility>

namespace qor {

UserRoleUseCase::UserRoleUseCase(std::shared_ptr<UserRepository> userRepository)
    : userRepository_(std::move(userRepository)) {}

asio::awaitable<bool> UserRoleUseCase::execute(UserRoles role) {
  const auto roles = co_await userRepository_->getUserRoles();
  co_return std::find(roles.begin(), roles.end(), roleId(role)) != roles.end();
}

}  // namespace qor
