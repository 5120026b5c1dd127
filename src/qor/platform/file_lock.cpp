#include "qor/platform/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <thread>
#include <utility>

namespace qor::platform {
namespace {

using Clock = std::chrono::steady_clock;

// Until when (the clock's count) the locks taken on this thread try once only: set when a wait
// ran out, so the waits that follow in the same call (one host call runs on one thread, the main
// one) do not add up.
thread_local Clock::rep triesOnceUntil = 0;

// The first pause is short, since holders of the store locks hold them for one replace.
constexpr std::chrono::microseconds kFirstPause{50};
constexpr std::chrono::microseconds kLongestPause{1000};

// -1 when it cannot be opened.
int openOrMinusOne(const std::filesystem::path& lockFile) {
  int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
    // A read-only container (its modes, a read-only mount): flock needs no write access, so the
    // store can still be read under the lock, and a write fails where it writes, as a write.
    fd = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  }
  return fd;
}

int openLockFile(const std::filesystem::path& lockFile) {
  const int fd = openOrMinusOne(lockFile);
  if (fd < 0) {
    throw std::system_error(errno, std::generic_category(), "cannot open " + lockFile.string());
  }
  return fd;
}

// Takes the lock without waiting: 0 when taken, EWOULDBLOCK when another holds it, else the
// error that stopped it.
int tryFlock(int fd) {
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return 0;
    if (errno != EINTR) return errno;
  }
}

// Tries until taken or `deadline` (once only unless `mayWait`), with short sleeps in between:
// 0 when taken, EWOULDBLOCK when time ran out, else the error that stopped it.
int takeBy(int fd, Clock::time_point deadline, bool mayWait) {
  auto pause = std::chrono::duration_cast<Clock::duration>(kFirstPause);
  for (;;) {
    const int error = tryFlock(fd);
    const auto now = Clock::now();
    if (error != EWOULDBLOCK || !mayWait || now >= deadline) return error;
    std::this_thread::sleep_for(std::min(pause, deadline - now));
    pause = std::min<Clock::duration>(pause * 2, kLongestPause);
  }
}

[[noreturn]] void throwCannotLock(int error, const std::filesystem::path& lockFile) {
  throw std::system_error(error, std::generic_category(), "cannot lock " + lockFile.string());
}

// Closes its descriptor, which releases a lock taken on it.
struct ClosedAtEnd {
  int fd;
  ~ClosedAtEnd() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

FileLock::FileLock(const std::filesystem::path& lockFile) : fd_(openLockFile(lockFile)) {
  const auto start = Clock::now();
  const bool mayWait = start.time_since_epoch().count() >= triesOnceUntil;
  const auto deadline = start + kWaitBound;
  // Who waits, waits at the queue file first: its holder is next. One that gives the lock back
  // and asks again at once then gets in line behind it, instead of taking the lock back before
  // the waiter's next try (tries without blocking would otherwise starve a waiter). A queue file
  // that cannot be opened (a read-only container) is passed by.
  const ClosedAtEnd queue{openOrMinusOne(queueFileFor(lockFile))};
  int error = queue.fd >= 0 ? takeBy(queue.fd, deadline, mayWait) : 0;
  if (error != EWOULDBLOCK) error = takeBy(fd_, deadline, mayWait);
  if (error == 0) return;
  release();
  if (error != EWOULDBLOCK) throwCannotLock(error, lockFile);
  if (mayWait) triesOnceUntil = (Clock::now() + kWaitBound).time_since_epoch().count();
  throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again),
                          "cannot lock " + lockFile.string() + ": another process holds it");
}

std::optional<FileLock> FileLock::tryLock(const std::filesystem::path& lockFile) {
  FileLock lock(openLockFile(lockFile));
  const int error = tryFlock(lock.fd_);
  if (error == EWOULDBLOCK) return std::nullopt;
  if (error != 0) throwCannotLock(error, lockFile);
  return lock;
}

FileLock::~FileLock() { release(); }

FileLock::FileLock(FileLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    release();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

void FileLock::release() noexcept {
  // Closing the only descriptor of the open file releases the lock.
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

std::filesystem::path FileLock::lockFileFor(const std::filesystem::path& file) {
  return file.parent_path() / ("." + file.filename().string() + ".lock");
}

std::filesystem::path FileLock::queueFileFor(const std::filesystem::path& lockFile) {
  return lockFile.string() + "-queue";
}

}  // namespace qor::platform
