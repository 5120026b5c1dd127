#pragma once

#include <boost/asio.hpp>
#include <memory>

#include "qor/domain/common/use_case.h"
#include "qor/domain/repositories/user_repository.h"

namespace qor {

// The logout: the stored tokens, the signed-in flag and every cached profile record go; the base
// URLs, the device's id and the current subscriber id stay. No check that anyone is signed in.
//
// Threads: the main queue. Failures: the wipe's own; it stays as far as it got.
class ClearUserDataUseCase final : public UseCase<NoParams, void> {
 public:
  explicit ClearUserDataUseCase(std::shared_ptr<UserRepository> userRepository);

  asio::awaitable<void> execute(NoParams params) override;

 private:
  std::shared_ptr<UserRepository> userRepository_;
};

}  // namespace qor
