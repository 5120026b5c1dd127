#pragma once

#include <boost/asio.hpp>
#include <memory>

#include "qor/api/features/user/qor_unauthorized_user.h"
#include "qor/domain/common/failure_mapper.h"
#include "qor/domain/repositories/user_repository.h"

namespace qor {

// QorUnauthorizedUser: whether a user is signed in, read anew on every call. Holds only its
// constructor arguments; a new object per request of the host. Made with std::make_shared: each
// operation holds the object from the call that makes it to its end, so the host may drop the
// object while operations it started run.
// Threads: the main queue. Failures: what `failureMapper` makes of any failure.
class UnauthorizedUserInteractor final
    : public QorUnauthorizedUser,
      public std::enable_shared_from_this<UnauthorizedUserInteractor> {
 public:
  UnauthorizedUserInteractor(std::shared_ptr<UserRepository> userRepository,
                             std::shared_ptr<const FailureMapper> failureMapper);

  asio::awaitable<bool> isAuthorized() override;

 private:
  // The operation's body, run while the public operation that made it holds this object.
  asio::awaitable<bool> isAuthorizedHeld();

  std::shared_ptr<UserRepository> userRepository_;
  std::shared_ptr<const FailureMapper> failureMapper_;
};

}  // namespace qor
