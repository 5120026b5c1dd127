#pragma once

#include <boost/asio.hpp>
#include <cstdint>
#include <memory>

#include "qor/domain/common/private_user_codes.h"
#include "qor/domain/common/use_case.h"
#include "qor/domain/logic/user/usecase/auth_child_subscriber_use_case.h"
#include "qor/domain/logic/user/usecase/get_profile_use_case.h"
#include "qor/domain/repositories/auth_repository.h"
#include "qor/domain/repositories/user_repository.h"

namespace qor {

// Loads the signed-in user's whole account after a sign-in, a token import or a refresh: the
// profile (GetProfileUseCase); for a universal account, the switch to one of its subsidiaries
// (the one with the requested id, else the first cached); finally marks the user signed in and
// the account complete (removes the mark of an account being replaced), in one write.
//
// Parameter: the subscriber id to switch to, or PrivateUserCodes::kNoSubscriberId.
// Threads: the main queue. Failures: propagate unchanged and leave the signed-in flag and the
// mark as they were; nothing after the profile load is undone here (a failed profile load has
// wiped already; a failed switch undoes what it can, see AuthChildSubscriberUseCase). A
// universal account without subsidiaries fails with NoSubsidiaryFailure; no cached account, with
// CacheException::NoDataException.
class GetAccountDataUseCase final : public UseCase<int32_t, void> {
 public:
  GetAccountDataUseCase(std::shared_ptr<GetProfileUseCase> getProfileUseCase,
                        std::shared_ptr<AuthChildSubscriberUseCase> authChildSubscriberUseCase,
                        std::shared_ptr<AuthRepository> authRepository,
                        std::shared_ptr<UserRepository> userRepository);

  asio::awaitable<void> execute(int32_t subscriberId) override;

 private:
  std::shared_ptr<GetProfileUseCase> getProfileUseCase_;
  std::shared_ptr<AuthChildSubscriberUseCase> authChildSubscriberUseCase_;
  std::shared_ptr<AuthRepository> authRepository_;
  std::shared_ptr<UserRepository> userRepository_;
};

}  // namespace qor
