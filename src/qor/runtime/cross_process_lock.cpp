#include "qor/runtime/cross_process_lock.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

#include "qor/runtime/cross_process_lock_failures.h"

namespace qor::runtime {

namespace {

// Creates the missing folders of `folder`, owner-only like the secure store's own.
void createFolders(const std::filesystem::path& folder) {
  if (folder.empty() || ::access(folder.c_str(), F_OK) == 0) return;
  createFolders(folder.parent_path());
  ::mkdir(folder.c_str(), 0700);
}

// Opens the lock file, creating it when absent: read-write where allowed, else for reading.
// Throws LockFileUnusableFailure when neither can be had.
int openLockFile(const std::filesystem::path& lockFile) {
  const int flags = O_RDWR | O_CREAT | O_CLOEXEC;
  int fd = ::open(lockFile.c_str(), flags, 0600);
  if (fd < 0 && errno == ENOENT) {
    createFolders(lockFile.parent_path());
    fd = ::open(lockFile.c_str(), flags, 0600);
  }
  if (fd >= 0) return fd;
  const int refused = errno;
  if (refused == EACCES || refused == EROFS || refused == EPERM) {
    // flock needs no write access: an existing file that may only be read locks the same.
    fd = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) return fd;
    // Nothing to read either: it could not be created.
    if (errno == ENOENT) throw LockFileUnusableFailure(lockFile, "create", refused);
  }
  const int error = errno;
  throw LockFileUnusableFailure(lockFile, "open", error);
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
  } opened{openLockFile(lockFile_)};
  const auto deadline = waitingSince + std::max(waitLimit, std::chrono::milliseconds::zero());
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
