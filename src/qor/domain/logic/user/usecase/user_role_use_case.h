#pragma once

#include <boost/asio.hpp>
#include <memory>

#include "qor/domain/common/use_case.h"
#include "qor/domain/logic/user/usecase/user_roles.h"
#include "qor/domain/repositories/user_repository.h"

namespace qor {

// Whether the cached user holds a role. Reads the cache only.
// Threads: the main queue. Failures: the cache read's, unchanged.
class UserRoleUseCase final : public UseCase<UserRoles, bool> {
 public:
  explicit UserRoleUseCase(std::shared_ptr<UserRepository> userRepository);

  asio::awaitable<bool> execute(UserRoles role) override;

 private:
  std::shared_ptr<UserRepository> userRepository_;
};

}  // namespace qor
