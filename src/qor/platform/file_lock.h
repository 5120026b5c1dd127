#pragma once

#include <chrono>
#include <filesystem>
#include <optional>

namespace qor::platform {

// An exclusive advisory lock (flock) on a lock file, held from construction
// until destruction. Every object that opens its own lock excludes every other
// one, in this process (another thread, another object) and in others.
//
// The lock file is created (mode 0600) when missing and never removed: removing
// it would let a later locker lock a new file while an earlier one still holds
// the old. An existing lock file that may not be written (a read-only
// container) is opened for reading: the lock works the same. Only a regular
// file serves (runtime::openLockFile): never a FIFO, never through a link.
//
// Holders keep it for moments: a store holds it to check that its file is
// still the version it read and to rename the new one over it, or at worst
// for one write of that file. Nothing here waits without bound, since the
// holder may be a process that stopped (suspended, under a debugger) and would
// never let go: construction tries without blocking, with short sleeps in
// between, for kWaitBound, long enough for a live holder that a loaded
// device's scheduler put aside for a while. Under an operation's wait budget
// (runtime::OperationWaitBudget) the waits after one that ran out are short,
// so one operation waits about one bound in all. A waiter holds nothing, so a
// waiter that stops holds nobody up. Movable, not copyable.
class FileLock {
 public:
  static constexpr std::chrono::milliseconds kWaitBound{1500};

  // Throws std::system_error naming the lock file when it cannot be opened
  // (for example when its folder does not exist:
  // errc::no_such_file_or_directory), or when another holds the lock for the
  // whole wait (errc::resource_unavailable_try_again, "another process holds
  // it").
  explicit FileLock(const std::filesystem::path& lockFile);
  ~FileLock();

  // One try, without waiting: the lock, or nullopt when another holds it.
  // Throws std::system_error when the lock file cannot be opened or locked for
  // another reason.
  static std::optional<FileLock> tryLock(const std::filesystem::path& lockFile);

  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // The lock file of a store's `file`: ".<name>.lock" in the same folder.
  static std::filesystem::path lockFileFor(const std::filesystem::path& file);

 private:
  explicit FileLock(int fd) : fd_(fd) {}
  void release() noexcept;

  int fd_ = -1;
};

}  // namespace qor::platform
