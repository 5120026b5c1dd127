/*
 * Hands the whole logout to one repository call, so the order of its steps and its failures are
 * the repository's.
 */
#include "qor/domain/logic/user/usecase/clear_user_data_use_case.h"

#include <utility>

namespace qor {

ClearUserDataUseCase::ClearUserDataUseCase(std::shared_ptr<UserRepository> userRepository)
    : userRepository_(std::move(userRepository)) {}

asio::awaitable<void> ClearUserDataUseCase::execute(NoParams) {
  co_await userRepository_->clearProfileDataForLogout();
}

}  // namespace qor
