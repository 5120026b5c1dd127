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
// running while it waits.
//
// The lock file is created (mode 0600, its missing folders 0700) when absent and never removed:
// a later locker must find the file an earlier holder locked. When no lock file can be had (an
// unwritable HOME), acquire() gives up on the cross-process part and returns: whatever then
// needs the disk fails on its own, with its own failure.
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

  // Waits until the lock is held. A cancellation while waiting throws
  // system_error(operation_aborted) with nothing held.
  asio::awaitable<void> acquire();
  // Releases the lock when held; idempotent.
  void release() noexcept;
  bool held() const { return fd_ >= 0; }
  const std::filesystem::path& lockFile() const { return lockFile_; }

 private:
  std::filesystem::path lockFile_;
  int fd_ = -1;
};

}  // namespace qor::runtime
