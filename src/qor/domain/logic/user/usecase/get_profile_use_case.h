#pragma once

#include <boost/asio.hpp>
#include <memory>

#include "qor/domain/common/use_case.h"
#include "qor/domain/repositories/user_repository.h"

namespace qor {

// Loads the signed-in user's profile from the service into the cache in two waves of concurrent
// loads: the profile, permissions and features; then, from the user and account just stored, the
// question-optional flag and application settings (default setup id > 0) and the subsidiaries
// (universal account).
//
// Threads: the main queue; the loads of a wave interleave there.
// Failures: any failure, a cancellation included, runs the wipe (UserRepository::clearProfileData)
// to its end and is then rethrown as the same object, so a failed load leaves the user signed out.
// A failure of the wipe propagates in its place.
class GetProfileUseCase final : public UseCase<NoParams, void> {
 public:
  explicit GetProfileUseCase(std::shared_ptr<UserRepository> userRepository);

  asio::awaitable<void> execute(NoParams params) override;

 private:
  asio::awaitable<void> load();

  std::shared_ptr<UserRepository> userRepository_;
};

}  // namespace qor
