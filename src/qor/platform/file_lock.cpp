#include "qor/platform/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <map>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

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

// The lock files of this process's waits that ran out, until one of them is taken again: any
// spelling of the path, any object, any thread. Each is kept open meanwhile, so that its identity
// (device, inode) cannot pass to a file made after it was removed.
class RunOutLockFiles {
 public:
  static RunOutLockFiles& instance() {
    static auto* const files = new RunOutLockFiles;  // never destroyed: waits may run at exit
    return *files;
  }

  bool contains(int fd) {
    if (count_.load() == 0) return false;
    const auto id = identity(fd);
    std::lock_guard lock(mutex_);
    return id && open_.count(*id) != 0;
  }
  void add(int fd) {
    const auto id = identity(fd);
    if (!id) return;
    std::lock_guard lock(mutex_);
    if (open_.count(*id) != 0) return;
    const int kept = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (kept < 0) return;  // only makes later waits for it whole
    open_.emplace(*id, kept);
    count_ = open_.size();
  }
  void remove(int fd) {
    // Taking a lock costs no stat while no wait ran out.
    if (count_.load() == 0) return;
    const auto id = identity(fd);
    if (!id) return;
    std::lock_guard lock(mutex_);
    const auto found = open_.find(*id);
    if (found == open_.end()) return;
    ::close(found->second);
    open_.erase(found);
    count_ = open_.size();
  }

 private:
  using Identity = std::pair<dev_t, ino_t>;

  static std::optional<Identity> identity(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return std::nullopt;
    return Identity{st.st_dev, st.st_ino};
  }

  std::mutex mutex_;
  std::map<Identity, int> open_;  // the descriptors that keep them open
  std::atomic<std::size_t> count_ = 0;
};

// Takes the lock of the open lock file `fd` within what `clock` allows (see the header); closes
// `fd` and throws when it cannot.
void takeLock(int fd, const std::filesystem::path& lockFile, WaitClock& clock) {
  auto& runOut = RunOutLockFiles::instance();
  const auto start = Clock::now();
  Clock::duration limit = FileLock::kWaitBound;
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
    if (firstTry && runOut.contains(fd))
      limit = std::min(limit, counted + FileLock::kWaitAfterRunOut);
    if (counted >= limit) break;
    std::this_thread::sleep_for(std::min(pause, limit - counted));
    pause = std::min<Clock::duration>(pause * 2, kLongestPause);
  }
  runOut.add(fd);
  ::close(fd);
  const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
  throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again),
                          "cannot lock " + lockFile.string() +
                              ": another process holds it (gave up after waiting " +
                              std::to_string(waited.count()) + " ms)");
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
