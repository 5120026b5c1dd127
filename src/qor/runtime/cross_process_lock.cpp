#include "qor/runtime/cross_process_lock.h"

#include <errno.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

#include "qor/runtime/cross_process_lock_failures.h"
#include "qor/runtime/lock_file.h"

namespace qor::runtime {

namespace {

// Creates the missing folders of `folder`, owner-only like the secure store's own. Throws
// LockFileUnusableFailure with mkdir's error when one cannot be made: the open that follows
// would only report the missing folder. One made meanwhile by another process is no failure.
void createFolders(const std::filesystem::path& folder, const std::filesystem::path& lockFile) {
  if (folder.empty() || ::access(folder.c_str(), F_OK) == 0) return;
  createFolders(folder.parent_path(), lockFile);
  if (::mkdir(folder.c_str(), 0700) == 0) return;
  const int error = errno;
  if (error != EEXIST) throw LockFileUnusableFailure(lockFile, "create the folder of", error);
}

// Opens the lock file (runtime::openLockFile), making its missing folders first when needed.
// Throws LockFileUnusableFailure when it cannot serve.
int openLockFileIn(const std::filesystem::path& lockFile) {
  auto opened = openLockFile(lockFile);
  if (!opened && opened.error == std::errc::no_such_file_or_directory) {
    createFolders(lockFile.parent_path(), lockFile);
    opened = openLockFile(lockFile);
  }
  if (!opened) throw LockFileUnusableFailure(lockFile, opened.failedStep, opened.error);
  return opened.fd;
}

// When a wait of `limit` that began at `since` ends: a limit no clock can count to (a host's
// milliseconds::max(), say) never ends it; a negative one allows one try.
std::chrono::steady_clock::time_point deadlineOf(std::chrono::steady_clock::time_point since,
                                                 std::chrono::milliseconds limit) {
  using std::chrono::steady_clock;
  const auto countable = std::chrono::duration_cast<std::chrono::milliseconds>(
      steady_clock::time_point::max() - since);
  if (limit >= countable) return steady_clock::time_point::max();
  return since + std::max(limit, std::chrono::milliseconds::zero());
}

}  // namespace

asio::awaitable<void> CrossProcessLock::acquire(
    std::chrono::milliseconds waitLimit, std::chrono::steady_clock::time_point waitingSince) {
  using std::chrono::steady_clock;
  release();
  // Closed on every way out but success (a failure or a cancellation unwinding the wait included).
  struct Descriptor {
    int fd;
    ~Descriptor() {
      if (fd >= 0) ::close(fd);
    }
  } opened{openLockFileIn(lockFile_)};
  const auto deadline = deadlineOf(waitingSince, waitLimit);
  asio::steady_timer retry(co_await asio::this_coro::executor);
  std::chrono::milliseconds delay{1};
  while (::flock(opened.fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    if (error == EINTR) continue;
    if (error != EWOULDBLOCK) throw LockFileUnusableFailure(lockFile_, "lock", error);
    const auto now = steady_clock::now();
    if (now >= deadline) {
      throw LockWaitExpiredFailure(
          lockFile_, std::chrono::duration_cast<std::chrono::milliseconds>(now - waitingSince));
    }
    // The last try falls on the deadline itself.
    retry.expires_after(std::min<steady_clock::duration>(delay, deadline - now));
    boost::system::error_code ec;
    co_await retry.async_wait(asio::redirect_error(asio::use_awaitable, ec));
    if (ec) throw boost::system::system_error(asio::error::operation_aborted);
    delay = std::min(delay * 2, kMaxRetryDelay);
  }
  fd_ = std::exchange(opened.fd, -1);
}

void CrossProcessLock::release() noexcept {
  if (fd_ < 0) return;
  // Closing the only descriptor of the open file releases its flock.
  ::close(fd_);
  fd_ = -1;
}

}  // namespace qor::runtime
