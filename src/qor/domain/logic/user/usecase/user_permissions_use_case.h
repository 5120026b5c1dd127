#pragma once

#include <boost/asio.hpp>
#include <memory>

#include "qor/api/features/user/model/params/user_permission_params.h"
#include "qor/domain/common/use_case.h"
#include "qor/domain/repositories/user_repository.h"

namespace qor {

// Whether the cached permissions grant one of the host's permissions. Reads the cache only.
// Threads: the main queue. Failures: the cache read's, unchanged (none cached: a failure).
class UserPermissionsUseCase final : public UseCase<UserPermissionParams, bool> {
 public:
  explicit UserPermissionsUseCase(std::shared_ptr<UserRepository> userRepository);

  asio::awaitable<bool> execute(UserPermissionParams permission) override;

 private:
  std::shared_ptr<UserRepository> userRepository_;
};

}  // namespace qor
