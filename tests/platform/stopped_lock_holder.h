#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>

extern char** environ;

namespace qor::platform::testing {

// Another process that holds the flock of a lock file and never lets go: util-linux's flock(1)
// takes it and becomes a sleep, which is then stopped, as a suspended app extension or a process
// under a debugger would be. release() (or the destructor) kills it, which frees the lock.
class StoppedLockHolder {
 public:
  explicit StoppedLockHolder(const std::filesystem::path& lockFile) {
    std::string program = "/usr/bin/flock", noFork = "-F", file = lockFile.string(),
                sleep = "sleep", seconds = "600";
    char* argv[] = {program.data(), noFork.data(),  file.data(),
                    sleep.data(),   seconds.data(), nullptr};
    if (::posix_spawn(&pid_, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
      throw std::runtime_error("cannot start " + program);
    }
    // Generous: a loaded machine may take its time to start a process.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!heldByAnother(lockFile)) {
      if (std::chrono::steady_clock::now() > deadline) {
        release();
        throw std::runtime_error("the holder never took " + file);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ::kill(pid_, SIGSTOP);
  }
  ~StoppedLockHolder() { release(); }
  StoppedLockHolder(const StoppedLockHolder&) = delete;
  StoppedLockHolder& operator=(const StoppedLockHolder&) = delete;

  void release() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
  }

  // Whether some other open file holds the flock of `lockFile`.
  static bool heldByAnother(const std::filesystem::path& lockFile) {
    const int fd = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
  }

 private:
  pid_t pid_ = -1;
};

}  // namespace qor::platform::testing
