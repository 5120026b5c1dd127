#include "qor/platform/run_out_lock_files.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>

namespace qor::platform {
namespace {

std::optional<std::pair<dev_t, ino_t>> identityOf(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return std::nullopt;
  return std::pair{st.st_dev, st.st_ino};
}

}  // namespace

RunOutLockFiles& RunOutLockFiles::instance() {
  // Never destroyed: waits may run at exit.
  static RunOutLockFiles* const table = [] {
    auto* made = new RunOutLockFiles;
    ::pthread_atfork(&beforeFork, &afterForkInParent, &afterForkInChild);
    return made;
  }();
  return *table;
}

// A thread of the parent that holds the lock across fork() would never let go of it in the
// child: the fork waits until the table is free instead, the lock is held only for moments.
void RunOutLockFiles::beforeFork() { instance().mutex_.lock(); }

void RunOutLockFiles::afterForkInParent() { instance().mutex_.unlock(); }

void RunOutLockFiles::afterForkInChild() {
  // The child's waits are its own. Its copies of the descriptors are closed now; the entries
  // themselves go at its first use of the table, not here, where freeing memory could wait for
  // an allocator lock that a thread of the parent held.
  auto& table = instance();
  for (const auto& [identity, fd] : table.open_) ::close(fd);
  table.inheritedOnly_ = true;
  table.count_ = 0;
  table.mutex_.unlock();
}

std::map<RunOutLockFiles::Identity, int>& RunOutLockFiles::files() {
  if (inheritedOnly_) {
    open_.clear();
    inheritedOnly_ = false;
  }
  for (auto it = open_.begin(); it != open_.end();) {
    struct stat st {};
    const bool removed = ::fstat(it->second, &st) != 0 || st.st_nlink == 0;
    if (!removed) {
      ++it;
      continue;
    }
    ::close(it->second);
    it = open_.erase(it);
  }
  count_ = open_.size();
  return open_;
}

bool RunOutLockFiles::contains(int fd) {
  if (count_.load() == 0) return false;
  const auto id = identityOf(fd);
  if (!id) return false;
  std::lock_guard lock(mutex_);
  return files().count(*id) != 0;
}

void RunOutLockFiles::add(int fd) {
  const auto id = identityOf(fd);
  if (!id) return;
  std::lock_guard lock(mutex_);
  auto& table = files();
  if (table.count(*id) != 0) return;
  const int kept = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (kept < 0) return;  // only makes later waits for it whole
  table.emplace(*id, kept);
  count_ = table.size();
}

void RunOutLockFiles::remove(int fd) {
  // Taking a lock costs no stat while no wait ran out.
  if (count_.load() == 0) return;
  const auto id = identityOf(fd);
  if (!id) return;
  std::lock_guard lock(mutex_);
  auto& table = files();
  const auto found = table.find(*id);
  if (found == table.end()) return;
  ::close(found->second);
  table.erase(found);
  count_ = table.size();
}

std::size_t RunOutLockFiles::size() {
  std::lock_guard lock(mutex_);
  return files().size();
}

}  // namespace qor::platform
