#include "qor/platform/folder_sync.h"

#include <mutex>
#include <utility>

#include "qor/platform/background_chore.h"

namespace qor::platform {

struct FolderSync::State {
  State(std::filesystem::path folder, SyncFn sync)
      : folder(std::move(folder)), sync(std::move(sync)) {}

  // Runs the queued sync, if any, then lets go of what waited for it.
  void runQueued() {
    std::vector<std::shared_ptr<const void>> releasing;
    {
      std::lock_guard lock(mutex);
      if (!std::exchange(queued, false)) return;
      releasing = std::exchange(releases, {});
    }
    sync(folder);
  }

  const std::filesystem::path folder;
  const SyncFn sync;
  std::mutex mutex;
  // A sync is requested and has not started: it will cover any rename made until it starts.
  bool queued = false;
  // Let go of once the queued sync ran.
  std::vector<std::shared_ptr<const void>> releases;
};

FolderSync::FolderSync(std::filesystem::path folder, SyncFn sync)
    : state_(std::make_shared<State>(std::move(folder), std::move(sync))) {}

FolderSync::~FolderSync() { state_->runQueued(); }

void FolderSync::request(std::shared_ptr<const void> release) noexcept {
  {
    std::lock_guard lock(state_->mutex);
    if (release) {
      try {
        state_->releases.push_back(std::move(release));
      } catch (...) {
        // No room to keep it: let go of it now rather than not at all.
      }
    }
    if (std::exchange(state_->queued, true)) return;
  }
  runInBackground([state = state_] { state->runQueued(); });
}

}  // namespace qor::platform
