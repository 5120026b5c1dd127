#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "qor/platform/atomic_file.h"

namespace qor::platform {

// Makes the renames into one folder durable without the caller waiting for
// the disk. request() queues an fsync of the folder (syncFolder) on the
// background worker (runInBackground) and returns at once. The sync starts as
// soon as the worker is free, so a rename becomes durable about when it would
// have had the caller synced it itself, while the caller goes on. One queued
// sync covers every request made before it starts: a burst of renames costs
// one fsync.
//
// A requested sync that has not started when the object is destroyed runs in
// the destructor, on the destroying thread: the worker drops what it has not
// started when the process exits. (A process that exits without destroying
// the object leaves it to the kernel, which writes the folder out within
// seconds.) In a child made by fork() request() syncs before it returns.
//
// The sync takes no file lock: it writes no file, and it makes the folder's
// entries durable as they are when it runs, every earlier rename included,
// whoever made it.
//
// Thread-safe. Never throws; the sync itself is best effort (syncFolder).
class FolderSync {
 public:
  using SyncFn = std::function<void(const std::filesystem::path& folder)>;

  // `sync` replaces syncFolder: a seam for tests.
  explicit FolderSync(std::filesystem::path folder, SyncFn sync = syncFolder);
  ~FolderSync();

  FolderSync(const FolderSync&) = delete;
  FolderSync& operator=(const FolderSync&) = delete;

  // Asks for a sync that covers every rename made into the folder so far.
  // `release`, when given, is let go on the worker after that sync (a version
  // of a file just replaced, say), so one chore does both.
  void request(std::shared_ptr<const void> release = nullptr) noexcept;

 private:
  struct State;
  // Shared with the queued sync, which may outlive this object.
  std::shared_ptr<State> state_;
};

}  // namespace qor::platform
