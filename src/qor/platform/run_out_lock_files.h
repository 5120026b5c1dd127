#pragma once

#include <sys/types.h>

#include <atomic>
#include <cstddef>
#include <map>
#include <mutex>
#include <utility>

namespace qor::platform {

// The lock files of this process's waits that ran out (FileLock): their holders have most likely
// stopped, so later waits for them are short until one of them is taken again. A file is known
// by its identity (device, inode), whatever the spelling of its path, and kept open while it is
// here, so that its identity cannot pass to a file made after it was removed; once it is removed
// (its folder deleted, say) it is let go at the next use of the table.
//
// One table a process, thread-safe. A child made by fork() starts with an empty one: the fork
// waits for the moment another thread may be using it, so the child never inherits it held.
class RunOutLockFiles {
 public:
  static RunOutLockFiles& instance();

  // Whether the lock file open as `fd` is here.
  bool contains(int fd);
  // Puts the lock file open as `fd` here (a copy of the descriptor keeps it open).
  void add(int fd);
  // Takes the lock file open as `fd` out, if it is here.
  void remove(int fd);

  // How many are here, each with an open descriptor.
  std::size_t size();
  // Holds the table's lock, as another thread may when this process forks; for tests.
  std::unique_lock<std::mutex> holdForTests() { return std::unique_lock<std::mutex>(mutex_); }

 private:
  using Identity = std::pair<dev_t, ino_t>;

  RunOutLockFiles() = default;
  static void beforeFork();
  static void afterForkInParent();
  static void afterForkInChild();

  // The table, with the lock held: files removed since are let go first.
  std::map<Identity, int>& files();

  std::mutex mutex_;
  std::map<Identity, int> open_;  // the descriptors that keep them open
  // Set in a child of fork(): what open_ holds is its parent's, the descriptors already closed.
  bool inheritedOnly_ = false;
  // Lets a lock take skip the table, and its stat, while nothing is here.
  std::atomic<std::size_t> count_ = 0;
};

}  // namespace qor::platform
