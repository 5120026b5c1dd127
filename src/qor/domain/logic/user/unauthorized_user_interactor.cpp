/*
 * Answers whether a user is signed in by asking the repository, with the object kept alive for the
 * length of the operation.
 */
#include "qor/domain/logic/user/unauthorized_user_interactor.h"

#include <utility>

#include "qor/domain/common/execute_catching.h"
#include "qor/domain/common/holding.h"

namespace qor {

UnauthorizedUserInteractor::UnauthorizedUserInteractor(
    std::shared_ptr<UserRepository> userRepository,
    std::shared_ptr<const FailureMapper> failureMapper)
    : userRepository_(std::move(userRepository)), failureMapper_(std::move(failureMapper)) {}

asio::awaitable<bool> UnauthorizedUserInteractor::isAuthorized() {
  return holding(shared_from_this(), isAuthorizedHeld());
}

asio::awaitable<bool> UnauthorizedUserInteractor::isAuthorizedHeld() {
  // The repository is asked inside the lambda, so an exception it throws arises within
  // executeCatching and gets mapped.
  co_return co_await executeCatching(
      [this]() -> asio::awaitable<bool> { co_return userRepository_->isAuthorized(); },
      *failureMapper_);
}

}  // namespace qor
