#pragma once

#include <chrono>
#include <filesystem>
#include <optional>

namespace qor::platform {

// An exclusive advisory lock (flock) on a lock file, held from construction
// until destruction. Every object that opens its own lock excludes every other
// one, in this process (another thread, another object) and in others, so a
// store's read-modify-write of the file beside the lock file never interleaves
// with another's.
//
// The lock file is created (mode 0600) when missing and never removed: removing
// it would let a later locker lock a new file while an earlier one still holds
// the old. An existing lock file that may not be written (a read-only
// container) is opened for reading: the lock works the same.
//
// Nothing here waits without bound: the holder may be a process that is
// stopped (suspended, under a debugger) and would never let go. Construction
// tries without blocking, with short sleeps in between, for at most kWaitBound,
// then fails. Those who wait take turns: each first holds the lock's queue file
// (queueFileFor, made beside it like the lock file) while it waits, so a holder
// that gives the lock back and asks again at once waits behind it. Once such a wait has run out,
// every construction on the same thread within the next kWaitBound tries once only, so one call
// that makes several guarded changes (on the main thread, as every store change) waits about one
// bound in all, not one for each. Movable, not copyable.
class FileLock {
 public:
  static constexpr std::chrono::milliseconds kWaitBound{100};

  // Throws std::system_error when the lock file cannot be opened (for example
  // when its folder does not exist: errc::no_such_file_or_directory), or when
  // another holds the lock for longer than the bound
  // (errc::resource_unavailable_try_again, naming the lock file).
  explicit FileLock(const std::filesystem::path& lockFile);
  ~FileLock();

  // One try, without waiting and without regard to an earlier wait that ran
  // out: the lock, or nullopt when another holds it. Throws std::system_error
  // when the lock file cannot be opened or locked for another reason.
  static std::optional<FileLock> tryLock(const std::filesystem::path& lockFile);

  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // The lock file of a store's `file`: ".<name>.lock" in the same folder.
  static std::filesystem::path lockFileFor(const std::filesystem::path& file);
  // The queue file of `lockFile`: "<lock file>-queue".
  static std::filesystem::path queueFileFor(const std::filesystem::path& lockFile);

 private:
  explicit FileLock(int fd) : fd_(fd) {}
  void release() noexcept;

  int fd_ = -1;
};

}  // namespace qor::platform
