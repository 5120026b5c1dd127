#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace qor::platform {

// Tells cheaply whether a file may have changed, so that a store reads its
// file's stamp (a stat, a path walk) only when it may have: after this
// process's own writes and when another process or a person replaced, wrote,
// emptied or removed it.
//
// One inotify instance per process watches the folders of every watched file
// (one watch per folder, shared); each ask drains its events without blocking
// (one read(2) that finds nothing in the common case). The kernel queues an
// event before the change that caused it returns, so a change made before an
// ask is always seen by it: another process's change is noticed by the very
// next ask, as a stat would notice it.
//
// Whenever the folder cannot be watched (it does not exist yet, the folder was
// removed or renamed, inotify is unavailable or out of watches, the event
// queue overflowed) the answer is true, so the caller falls back to its stat.
// A folder whose parent is renamed keeps its watch on the folder moved away:
// that is not noticed (the stores' folders are the app container's own). A
// child made by fork() gets its own instance on its first ask.
//
// Thread-safe; each object is asked by its owner (under the owner's mutex).
//
// It also follows the stray files of the folder, those whose names `isStray`
// accepts (the temporary files of a writer that died before its rename): while
// watched, it knows whether one was created and not yet removed or renamed.
class FileWatch {
 public:
  using StrayTest = std::function<bool(const std::string& name)>;

  explicit FileWatch(const std::filesystem::path& file, StrayTest isStray = {});
  ~FileWatch();

  FileWatch(const FileWatch&) = delete;
  FileWatch& operator=(const FileWatch&) = delete;

  // Whether the file may have been created, replaced, written or removed since
  // the last call that answered true; the first call answers true. Never
  // throws.
  bool mayHaveChanged() noexcept;

  // Whether a stray file may exist: one was created since and is still there,
  // or the folder went unwatched at some time since the last strayFilesRemoved().
  // Never throws.
  bool strayFilesMayExist() noexcept;
  // The caller just removed the stray files (a scan of the folder), while
  // nobody could make new ones; what it could not remove stays known.
  void strayFilesRemoved() noexcept;

  // A change this process made through a store (its own replace): the next
  // ask looks again, inside a StoreReadScope too.
  static void noteOwnChange() noexcept;

  struct Entry;

 private:
  std::shared_ptr<Entry> entry_;
};

// While one lives on a thread, the watches asked on that thread look for
// changes from outside once: the first ask drains the events, later asks
// reuse what it found until this process's own next change (noteOwnChange).
// For a short piece of work that reads the stores many times (the headers of
// one request, one signed-in check), which then sees one consistent view and
// pays one read(2). Nests; only the outermost scope counts. Not to be held
// across a suspension or a wait: a change from outside made meanwhile would be
// missed until the scope ends.
class StoreReadScope {
 public:
  StoreReadScope() noexcept;
  ~StoreReadScope();
  StoreReadScope(const StoreReadScope&) = delete;
  StoreReadScope& operator=(const StoreReadScope&) = delete;
};

}  // namespace qor::platform
