#pragma once

#include <boost/asio.hpp>
#include <chrono>
#include <filesystem>

namespace qor::runtime {

namespace asio = boost::asio;

// An exclusive advisory lock (flock) on a lock file, shared with every other process (and every
// other object in this one) that locks the same file. Taking it never blocks the thread: the
// lock is tried without waiting, and while another holder has it, tried again on a timer of the
// caller's executor (a few milliseconds apart, at most kMaxRetryDelay), so the main queue keeps
// running while it waits. The wait has a limit: a holder that never lets go (a process stopped
// while holding it) makes the waiter give up with LockWaitExpiredFailure, and the holder keeps
// the lock.
//
// The lock file is created (mode 0600, its missing folders 0700) when absent and never removed:
// a later locker must find the file an earlier holder locked. An existing lock file that may not
// be written (its modes, a read-only mount) is opened for reading, which flock needs no more
// than. When no lock can be had at all (a folder at the path, a lock file or a folder of it that
// cannot be created in an unwritable HOME, a file system that refuses flock), acquire() fails
// with LockFileUnusableFailure, naming the step that failed and why: whatever the lock guards
// must not run unguarded.
//
// Not thread-safe: one executor (the main queue), and one holder at a time (the caller
// serialises, e.g. behind an AsyncMutex). The descriptor is closed on exec.
class CrossProcessLock {
 public:
  static constexpr std::chrono::milliseconds kMaxRetryDelay{20};

  explicit CrossProcessLock(std::filesystem::path lockFile) : lockFile_(std::move(lockFile)) {}
  CrossProcessLock(const CrossProcessLock&) = delete;
  CrossProcessLock& operator=(const CrossProcessLock&) = delete;
  ~CrossProcessLock() { release(); }

  // Waits until the lock is held, trying at least once. Fails with LockWaitExpiredFailure once
  // another holder has kept it for `waitLimit` counted from `waitingSince` (which may lie before
  // this call, when the caller queued for the lock first), with LockFileUnusableFailure when the
  // lock file cannot serve, and with system_error(operation_aborted) at once when cancelled.
  // Holds nothing after any failure.
  asio::awaitable<void> acquire(std::chrono::milliseconds waitLimit,
                                std::chrono::steady_clock::time_point waitingSince);
  // Releases the lock when held; idempotent.
  void release() noexcept;
  bool held() const { return fd_ >= 0; }
  const std::filesystem::path& lockFile() const { return lockFile_; }

 private:
  std::filesystem::path lockFile_;
  int fd_ = -1;
};

}  // namespace qor::runtime
