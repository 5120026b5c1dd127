#pragma once

#include <boost/asio.hpp>
#include <memory>

#include "qor/api/features/user/qor_unauthorized_user.h"
#include "qor/domain/common/failure_mapper.h"
#include "qor/domain/repositories/user_repository.h"

namespace qor {

// QorUnauthorizedUser: whether a user is signed in, read anew on every call. Holds only its
// constructor arguments; a new object per request of the host, which must outlive the operations
// it started.
// Threads: the main queue. Failures: what `failureMapper` makes of any failure.
class UnauthorizedUserInteractor final : public QorUnauthorizedUser {
 public:
  UnauthorizedUserInteractor(std::shared_ptr<UserRepository> userRepository,
                             std::shared_ptr<const FailureMapper> failureMapper);

  asio::awaitable<bool> isAuthorized() override;

 private:
  std::shared_ptr<UserRepository> userRepository_;
  std::shared_ptr<const FailureMapper> failureMapper_;
};

}  // namespace qor
