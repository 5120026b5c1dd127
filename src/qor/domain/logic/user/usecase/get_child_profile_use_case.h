#pragma once

#include <boost/asio.hpp>
#include <cstdint>
#include <memory>

#include "qor/domain/common/use_case.h"
#include "qor/domain/repositories/child_user_repository.h"

namespace qor {

// Loads a child subscriber's profile (with the child-subscriber token already stored) into the
// staging area in two waves, then moves it into the cache in one step, so the cached profile
// changes from the parent's to the child's only once everything has arrived. The staging area is
// emptied first: entries an earlier failed switch left there never reach the tables.
//
// Parameter: the subscriber id (the dashboard settings request's first argument).
// Threads: the main queue. Failures: propagate unchanged; nothing is moved before the last step.
class GetChildProfileUseCase final : public UseCase<int32_t, void> {
 public:
  explicit GetChildProfileUseCase(std::shared_ptr<ChildUserRepository> childUserRepository);

  asio::awaitable<void> execute(int32_t subscriberId) override;

  // The two halves of execute: the staging (nothing reaches the cache), then the move.
  asio::awaitable<void> stage(int32_t subscriberId);
  asio::awaitable<void> finish();

 private:
  std::shared_ptr<ChildUserRepository> childUserRepository_;
};

}  // namespace qor
