#pragma once

#include <boost/asio.hpp>
#include <memory>

#include "qor/domain/common/use_case.h"
#include "qor/domain/logic/user/usecase/get_account_data_use_case.h"
#include "qor/domain/logic/user/usecase/user_features_use_case.h"
#include "qor/domain/repositories/auth_repository.h"
#include "qor/domain/repositories/user_repository.h"

namespace qor {

// Reloads the signed-in user's whole account. A universal account acting for a subsidiary first
// goes back to the parent user's tokens, reloads as the parent and lets the load switch back to
// the same subsidiary (the cached current one, else the first).
//
// Threads: the main queue. Failures: propagate unchanged. A failure inside the profile load has
// run the logout wipe (the user is signed out); a failure before it changes nothing but the
// token swap; a failure in the final switch leaves what the switch did.
class RefreshAccountDataUseCase final : public UseCase<NoParams, void> {
 public:
  RefreshAccountDataUseCase(std::shared_ptr<GetAccountDataUseCase> getAccountDataUseCase,
                            std::shared_ptr<UserFeaturesUseCase> userFeaturesUseCase,
                            std::shared_ptr<UserRepository> userRepository,
                            std::shared_ptr<AuthRepository> authRepository);

  asio::awaitable<void> execute(NoParams params) override;

 private:
  std::shared_ptr<GetAccountDataUseCase> getAccountDataUseCase_;
  std::shared_ptr<UserFeaturesUseCase> userFeaturesUseCase_;
  std::shared_ptr<UserRepository> userRepository_;
  std::shared_ptr<AuthRepository> authRepository_;
};

}  // namespace qor
