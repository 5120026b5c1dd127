#include "qor/platform/folder_sync.h"

#include <mutex>
#include <utility>

#include "qor/platform/background_chore.h"

namespace qor::platform {

struct FolderSync::State {
  State(std::filesystem::path folder, SyncFn sync)
      : folder(std::move(folder)), sync(std::move(sync)) {}

  // Takes the queued sync to run it; false when none is queued.
  bool claim() {
    std::lock_guard lock(mutex);
    return std::exchange(queued, false);
  }

  const std::filesystem::path folder;
  const SyncFn sync;
  std::mutex mutex;
  // A sync is requested and has not started: it will cover any rename made until it starts.
  bool queued = false;
};

FolderSync::FolderSync(std::filesystem::path folder, SyncFn sync)
    : state_(std::make_shared<State>(std::move(folder), std::move(sync))) {}

FolderSync::~FolderSync() {
  if (state_->claim()) state_->sync(state_->folder);
}

void FolderSync::request() noexcept {
  {
    std::lock_guard lock(state_->mutex);
    if (std::exchange(state_->queued, true)) return;
  }
  runInBackground([state = state_] {
    if (state->claim()) state->sync(state->folder);
  });
}

}  // namespace qor::platform
