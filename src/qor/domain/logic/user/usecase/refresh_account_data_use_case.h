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
// the same subsidiary (the cached current one, else the one the last child token was asked for,
// else the first). With no account cached, it reloads as a universal one would (parent tokens
// when stored) and the reloaded account decides whether a switch follows. A universal reload marks
// the account as being replaced before the swap; the completed load removes the mark, which mends a
// state left marked by an earlier kill or failure.
//
// Threads: the main queue. Failures: propagate unchanged. A failure inside the profile load has
// run the wipe (UserRepository::clearProfileData; the user is signed out); a failure after the swap
// and outside the profile load leaves the account marked, refused by the reads until a reload or a
// logout.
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
