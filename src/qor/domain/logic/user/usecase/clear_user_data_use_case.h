#pragma once

#include <boost/asio.hpp>
#include <memory>

#include "qor/domain/common/use_case.h"
#include "qor/domain/repositories/user_repository.h"

namespace qor {

// The logout: the stored tokens, the signed-in flag and every cached profile record go; the base
// URLs, the device's id and the current subscriber id stay. No check that anyone is signed in,
// nor that the settings can be read: the host asks for the credentials to go.
//
// Threads: the main queue. Failures: those of UserRepository::clearProfileDataForLogout. Tokens
// that could not be removed end it with nothing removed; any other failure comes once every
// later step was tried.
class ClearUserDataUseCase final : public UseCase<NoParams, void> {
 public:
  explicit ClearUserDataUseCase(std::shared_ptr<UserRepository> userRepository);

  asio::awaitable<void> execute(NoParams params) override;

 private:
  std::shared_ptr<UserRepository> userRepository_;
};

}  // namespace qor
