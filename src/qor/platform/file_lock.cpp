#include "qor/platform/file_lock.h"

#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "qor/runtime/lock_file.h"
#include "qor/runtime/operation_wait_budget.h"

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

}  // namespace

FileLock::FileLock(const std::filesystem::path& lockFile) : fd_(openLockFile(lockFile)) {
  const auto start = Clock::now();
  const auto deadline = start + runtime::OperationWaitBudget::limitOfWait(kWaitBound);
  auto pause = std::chrono::duration_cast<Clock::duration>(kFirstPause);
  for (;;) {
    const int error = tryFlock(fd_);
    if (error == 0) return;
    if (error != EWOULDBLOCK) {
      release();
      throwCannotLock(error, lockFile);
    }
    const auto now = Clock::now();
    if (now >= deadline) break;
    std::this_thread::sleep_for(std::min(pause, deadline - now));
    pause = std::min<Clock::duration>(pause * 2, kLongestPause);
  }
  release();
  runtime::OperationWaitBudget::waitRanOut();
  const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
  throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again),
                          "cannot lock " + lockFile.string() +
                              ": another process holds it (gave up after waiting " +
                              std::to_string(waited.count()) + " ms)");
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

}  // namespace qor::platform
