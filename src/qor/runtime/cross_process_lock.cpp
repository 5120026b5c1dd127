#include "qor/runtime/cross_process_lock.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

namespace qor::runtime {

namespace {

// Creates the missing folders of `folder`, owner-only like the secure store's own.
void createFolders(const std::filesystem::path& folder) {
  if (folder.empty() || ::access(folder.c_str(), F_OK) == 0) return;
  createFolders(folder.parent_path());
  ::mkdir(folder.c_str(), 0700);
}

int openLockFile(const std::filesystem::path& lockFile) {
  const int flags = O_RDWR | O_CREAT | O_CLOEXEC;
  int fd = ::open(lockFile.c_str(), flags, 0600);
  if (fd < 0 && errno == ENOENT) {
    createFolders(lockFile.parent_path());
    fd = ::open(lockFile.c_str(), flags, 0600);
  }
  return fd;
}

}  // namespace

asio::awaitable<void> CrossProcessLock::acquire() {
  release();
  // Closed on every way out but success (a cancellation unwinding the wait included).
  struct Descriptor {
    int fd;
    ~Descriptor() {
      if (fd >= 0) ::close(fd);
    }
  } opened{openLockFile(lockFile_)};
  if (opened.fd < 0) co_return;
  asio::steady_timer retry(co_await asio::this_coro::executor);
  std::chrono::milliseconds delay{1};
  while (::flock(opened.fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    // A file system without locks: nothing to share it with.
    if (errno != EWOULDBLOCK) co_return;
    retry.expires_after(delay);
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
