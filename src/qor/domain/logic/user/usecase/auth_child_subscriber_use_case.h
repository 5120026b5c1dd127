#pragma once

#include <boost/asio.hpp>
#include <cstdint>
#include <memory>

#include "qor/domain/common/use_case.h"
#include "qor/domain/device/device_provider.h"
#include "qor/domain/logic/user/usecase/get_child_profile_use_case.h"
#include "qor/domain/repositories/auth_repository.h"
#include "qor/domain/repositories/user_repository.h"

namespace qor {

// Switches a universal account to one of its subsidiaries: a child-subscriber token for it, its
// profile into the cache, then the subsidiary marked current. Strictly in that order, with the
// account marked as being replaced (AuthRepository::setAccountIncomplete) from before the first
// change until after the last, so a kill in between leaves a state that is never answered from.
//
// Threads: the main queue. Failures: propagate unchanged. A failure before the child's profile
// is moved into the cache (the token request, a staging load) puts the earlier tokens and
// current subscriber id back and removes the mark it set: the earlier account stands as it was.
// A failure of the move or of the current mark leaves the account marked. The mark found set at
// the start (a reload under way) is left set on failure.
class AuthChildSubscriberUseCase final : public UseCase<int32_t, void> {
 public:
  AuthChildSubscriberUseCase(std::shared_ptr<GetChildProfileUseCase> getChildProfileUseCase,
                             std::shared_ptr<AuthRepository> authRepository,
                             std::shared_ptr<UserRepository> userRepository,
                             std::shared_ptr<const DeviceProvider> deviceProvider);

  asio::awaitable<void> execute(int32_t subscriberId) override;
  // The switch without removing the mark at its end: for a caller whose own last change removes
  // it (a sign-in, with the signed-in flag in the same write).
  asio::awaitable<void> switchKeepingMark(int32_t subscriberId);

 private:
  std::shared_ptr<GetChildProfileUseCase> getChildProfileUseCase_;
  std::shared_ptr<AuthRepository> authRepository_;
  std::shared_ptr<UserRepository> userRepository_;
  std::shared_ptr<const DeviceProvider> deviceProvider_;
};

}  // namespace qor
