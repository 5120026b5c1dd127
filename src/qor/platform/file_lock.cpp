#include "qor/platform/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "qor/platform/run_out_lock_files.h"
#include "qor/runtime/lock_file.h"

namespace qor::platform {
namespace {

using Clock = std::chrono::steady_clock;

// Live holders keep the lock for a rename: the first pause is short.
constexpr std::chrono::microseconds kFirstPause{50};
constexpr std::chrono::microseconds kLongestPause{1000};

int openLockFile(const std::filesystem::path& lockFile) {
  const auto opened = runtime::openLockFile(lockFile);
  if (!opened) {
    throw std::system_error(opened.error,
                            std::string("cannot ") + opened.failedStep + " " + lockFile.string());
  }
  return opened.fd;
}

// Takes the lock without waiting: 0 when taken, EWOULDBLOCK when another holds it, else the
// error that stopped it.
int tryFlock(int fd) {
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return 0;
    if (errno != EINTR) return errno;
  }
}

[[noreturn]] void throwCannotLock(int error, const std::filesystem::path& lockFile) {
  throw std::system_error(error, std::generic_category(), "cannot lock " + lockFile.string());
}

// Takes the lock of the open lock file `fd` within what `clock` allows (see the header); closes
// `fd` and throws when it cannot.
void takeLock(int fd, const std::filesystem::path& lockFile, WaitClock& clock) {
  auto& runOut = RunOutLockFiles::instance();
  const auto start = Clock::now();
  const auto countedBefore = clock.startWait();
  Clock::duration limit = FileLock::kWaitBound;
  bool foundRunOut = false;
  auto pause = std::chrono::duration_cast<Clock::duration>(kFirstPause);
  for (bool firstTry = true;; firstTry = false) {
    const int error = tryFlock(fd);
    const auto counted = clock.look();
    if (error == 0) {
      runOut.remove(fd);
      return;
    }
    if (error != EWOULDBLOCK) {
      ::close(fd);
      throwCannotLock(error, lockFile);
    }
    if (firstTry && runOut.contains(fd)) {
      foundRunOut = true;
      limit = std::min(limit, counted + FileLock::kWaitAfterRunOut);
    }
    if (counted >= limit) break;
    std::this_thread::sleep_for(std::min(pause, limit - counted));
    pause = std::min<Clock::duration>(pause * 2, kLongestPause);
  }
  // Only a wait that had the whole bound to itself tells a stopped holder from a live one that
  // keeps the lock a while: one cut short by the earlier waits of its clock marks nothing.
  const bool hadWholeBound = clock.counted() - countedBefore >= FileLock::kWaitBound;
  if (hadWholeBound) runOut.add(fd);
  ::close(fd);
  const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
  std::string why =
      "another process holds it (gave up after waiting " + std::to_string(waited.count()) + " ms";
  if (!hadWholeBound && !foundRunOut) {
    const auto counted = std::chrono::duration_cast<std::chrono::milliseconds>(clock.counted());
    why += ", when the waits of this change had added up to " + std::to_string(counted.count()) +
           " ms";
  }
  throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again),
                          "cannot lock " + lockFile.string() + ": " + why + ")");
}

}  // namespace

FileLock::FileLock(const std::filesystem::path& lockFile) : fd_(openLockFile(lockFile)) {
  WaitClock clock;
  takeLock(fd_, lockFile, clock);
}

FileLock::FileLock(const std::filesystem::path& lockFile, WaitClock& clock)
    : fd_(openLockFile(lockFile)) {
  takeLock(fd_, lockFile, clock);
}

std::optional<FileLock> FileLock::tryLock(const std::filesystem::path& lockFile) {
  FileLock lock(openLockFile(lockFile));
  const int error = tryFlock(lock.fd_);
  // A try that finds the lock held leaves a mark as it is: that holder may well be stopped.
  if (error == EWOULDBLOCK) return std::nullopt;
  if (error != 0) throwCannotLock(error, lockFile);
  RunOutLockFiles::instance().remove(lock.fd_);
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

}  // namespace qor::platform
