#include "qor/platform/file_watch.h"

#include <pthread.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>

namespace qor::platform {

struct FileWatch::Entry {
  std::filesystem::path folder;
  std::string name;
  FileWatch::StrayTest isStray;
  int watch = -1;     // the folder's watch descriptor, -1 while unwatched
  bool dirty = true;  // may have changed since the last ask that answered true
  // Stray files created while watched and still there; unknown once the folder went unwatched.
  std::set<std::string> strays;
  bool straysUnknown = true;

  void unwatched() {
    watch = -1;
    dirty = true;
    straysUnknown = true;
    strays.clear();
  }
};

namespace {

// Bumped in every child of a fork: the child shares its parent's inotify instance until then.
std::atomic<unsigned> watchForks{0};

// This process's own changes, so that a read scope looks again after one.
std::atomic<uint64_t> ownStoreChanges{0};

// The read scope of this thread: how deep, and whether (and as of which own change) its drain
// was made.
thread_local int readScopeDepth = 0;
thread_local bool readScopeDrained = false;
thread_local uint64_t readScopeDrainedAt = 0;

// Whether the events were drained already in this thread's read scope, since the last own change.
bool drainedInReadScope() {
  return readScopeDepth > 0 && readScopeDrained &&
         readScopeDrainedAt == ownStoreChanges.load(std::memory_order_relaxed);
}

void noteReadScopeDrain() {
  if (readScopeDepth == 0) return;
  readScopeDrained = true;
  readScopeDrainedAt = ownStoreChanges.load(std::memory_order_relaxed);
}

constexpr uint32_t kFolderEvents = IN_CREATE | IN_DELETE | IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB |
                                   IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF |
                                   IN_ONLYDIR;

// The process's one inotify instance and the entries it serves.
class Watcher {
 public:
  static Watcher& instance() {
    // Never destroyed: stores held by statics may ask while the process exits.
    static Watcher* const watcher = new Watcher();
    return *watcher;
  }

  void add(FileWatch::Entry* entry) {
    std::lock_guard lock(mutex_);
    entries_.insert(entry);
  }

  void remove(FileWatch::Entry* entry) {
    std::lock_guard lock(mutex_);
    detach(entry);
    entries_.erase(entry);
  }

  bool ask(FileWatch::Entry* entry) noexcept {
    std::lock_guard lock(mutex_);
    if (!update(entry)) return true;
    return std::exchange(entry->dirty, false);
  }

  bool askStrays(FileWatch::Entry* entry) noexcept {
    std::lock_guard lock(mutex_);
    if (!update(entry)) return true;
    return entry->straysUnknown || !entry->strays.empty();
  }

  void straysRemoved(FileWatch::Entry* entry) noexcept {
    std::lock_guard lock(mutex_);
    // The scan's removals are queued: drained now, they leave what could not be removed.
    if (update(entry)) entry->straysUnknown = false;
  }

 private:
  Watcher() {
    ::pthread_atfork(nullptr, nullptr, [] { watchForks.fetch_add(1); });
    forks_ = watchForks.load();
  }

  // Watches the entry's folder and takes in what happened since; false when the folder cannot
  // be watched (no inotify, no folder, no watch left).
  bool update(FileWatch::Entry* entry) {
    if (forks_ != watchForks.load()) restartAfterFork();
    if (fd_ < 0 && !unavailable_) {
      fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
      unavailable_ = fd_ < 0;
    }
    if (unavailable_) return false;
    if (entry->watch < 0) {
      attach(entry);
    } else if (drainedInReadScope()) {
      return true;
    }
    // The scope is marked before the drain: a change from outside after it is for the next scope.
    noteReadScopeDrain();
    drain();
    return entry->watch >= 0;
  }

  // A new watch: what happened before it was not seen, so the entry stays dirty and its stray
  // files unknown.
  void attach(FileWatch::Entry* entry) {
    const int watch = ::inotify_add_watch(fd_, entry->folder.c_str(), kFolderEvents);
    if (watch < 0) return;
    entry->unwatched();
    entry->watch = watch;
    ++uses_[watch];
  }

  void detach(FileWatch::Entry* entry) {
    if (entry->watch < 0) return;
    const auto use = uses_.find(entry->watch);
    if (use != uses_.end() && --use->second == 0) {
      if (fd_ >= 0) ::inotify_rm_watch(fd_, entry->watch);
      uses_.erase(use);
    }
    entry->unwatched();
  }

  // The watch is gone (its folder removed or renamed, or the kernel dropped it): its entries fall
  // back to their stat until a new watch can be added.
  void lose(int watch) {
    for (auto* entry : entries_) {
      if (entry->watch == watch) entry->unwatched();
    }
    if (fd_ >= 0) ::inotify_rm_watch(fd_, watch);
    uses_.erase(watch);
  }

  void drain() {
    alignas(struct inotify_event) char buffer[4096];
    for (;;) {
      const ssize_t n = ::read(fd_, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return;  // EAGAIN: nothing more queued
      for (std::size_t at = 0; at < static_cast<std::size_t>(n);) {
        const auto* event = reinterpret_cast<const struct inotify_event*>(buffer + at);
        at += sizeof(struct inotify_event) + event->len;
        note(*event);
      }
    }
  }

  void note(const struct inotify_event& event) {
    if ((event.mask & IN_Q_OVERFLOW) != 0) {
      for (auto* entry : entries_) {
        entry->dirty = true;
        entry->straysUnknown = true;
      }
      return;
    }
    if ((event.mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF)) != 0) {
      lose(event.wd);
      return;
    }
    if (event.len == 0) return;
    const std::string name(event.name);
    for (auto* entry : entries_) {
      if (entry->watch != event.wd) continue;
      if (entry->name == name) {
        entry->dirty = true;
        // The file may have gone with its folder, and a removed folder that something still
        // holds open (our own stamp pins the file) reports its own removal only once let go:
        // until then its watch sees nothing made at the path again. Watch the path anew.
        if ((event.mask & (IN_DELETE | IN_MOVED_FROM)) != 0) detach(entry);
      }
      if (entry->isStray && entry->isStray(name)) {
        if ((event.mask & (IN_CREATE | IN_MOVED_TO)) != 0) entry->strays.insert(name);
        if ((event.mask & (IN_DELETE | IN_MOVED_FROM)) != 0) entry->strays.erase(name);
      }
    }
  }

  void restartAfterFork() {
    forks_ = watchForks.load();
    if (fd_ >= 0) ::close(fd_);  // the parent's copy stays open in the parent
    fd_ = -1;
    unavailable_ = false;
    uses_.clear();
    for (auto* entry : entries_) entry->unwatched();
  }

  std::mutex mutex_;
  int fd_ = -1;
  bool unavailable_ = false;
  unsigned forks_ = 0;
  std::map<int, int> uses_;  // watch descriptor -> entries using it
  std::set<FileWatch::Entry*> entries_;
};

}  // namespace

FileWatch::FileWatch(const std::filesystem::path& file, StrayTest isStray)
    : entry_(std::make_shared<Entry>()) {
  entry_->folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  entry_->name = file.filename().string();
  entry_->isStray = std::move(isStray);
  Watcher::instance().add(entry_.get());
}

FileWatch::~FileWatch() { Watcher::instance().remove(entry_.get()); }

bool FileWatch::mayHaveChanged() noexcept { return Watcher::instance().ask(entry_.get()); }

bool FileWatch::strayFilesMayExist() noexcept {
  return Watcher::instance().askStrays(entry_.get());
}

void FileWatch::strayFilesRemoved() noexcept { Watcher::instance().straysRemoved(entry_.get()); }

void FileWatch::noteOwnChange() noexcept {
  ownStoreChanges.fetch_add(1, std::memory_order_relaxed);
}

StoreReadScope::StoreReadScope() noexcept {
  if (readScopeDepth++ == 0) readScopeDrained = false;
}

StoreReadScope::~StoreReadScope() { --readScopeDepth; }

}  // namespace qor::platform
