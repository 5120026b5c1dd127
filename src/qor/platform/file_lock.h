#pragma once

#include <chrono>
#include <filesystem>
#include <optional>

#include "qor/platform/wait_clock.h"

namespace qor::platform {

// An exclusive advisory lock (flock) on a lock file, held from construction
// until destruction. Every object that opens its own lock excludes every other
// one, in this process (another thread, another object) and in others.
//
// The lock file is created (mode 0600) when missing and never removed: removing
// it would let a later locker lock a new file while an earlier one still holds
// the old. An existing lock file that may not be written (a read-only
// container) is opened for reading: the lock works the same. Only a regular
// file serves (runtime::openLockFile): never a FIFO, never through a link.
//
// Holders keep it for moments: a store holds it to check that its file is
// still the version it read and to rename the new one over it, never across a
// wait for anything else, and across one write (and sync) only where progress
// needs it: to set a damaged file aside, and for a change that lost its race to
// other writers twice. Nothing here waits without bound, since the holder may
// be a process that stopped (suspended, under a debugger) and would never let
// go: construction tries without blocking, with pauses of at most a
// millisecond in between, until its WaitClock has counted kWaitBound, long
// enough for a live holder that a loaded device's scheduler put aside for a
// while. The clock counts the time the waiter could run, so a waiter stopped
// meanwhile does not give up at its first try after it runs again, and one
// that the device starves of CPU waits longer than kWaitBound in wall time. A
// waiter holds nothing, so a waiter that stops holds nobody up.
//
// Once a wait that had the whole bound to itself ran out, the holder has most
// likely stopped: the lock file is marked (RunOutLockFiles), and until it is
// taken again (by any object of this process; a try that finds it held leaves
// the mark), each wait for it gives up after kWaitAfterRunOut, long enough for
// a live holder to let go. So a call that makes several changes behind one
// stopped holder waits about one bound in all, while waits for other lock
// files keep their bound. A wait cut short because the earlier waits of its
// clock used up the bound says so, and marks nothing.
// Movable, not copyable.
class FileLock {
 public:
  static constexpr std::chrono::milliseconds kWaitBound{1500};
  static constexpr std::chrono::milliseconds kWaitAfterRunOut{100};

  // Takes the lock, waiting as above on a clock of its own. Throws
  // std::system_error naming the lock file when it cannot be opened (for
  // example when its folder does not exist: errc::no_such_file_or_directory),
  // or when another holds the lock for the whole wait
  // (errc::resource_unavailable_try_again, "another process holds it").
  explicit FileLock(const std::filesystem::path& lockFile);
  // The same, as one of several waits that `clock` counts together (the work
  // between them counts nothing): the wait gives up once the clock has counted
  // kWaitBound in all (tries at least once).
  FileLock(const std::filesystem::path& lockFile, WaitClock& clock);
  ~FileLock();

  // One try, without waiting: the lock, or nullopt when another holds it.
  // Throws std::system_error when the lock file cannot be opened or locked for
  // another reason.
  static std::optional<FileLock> tryLock(const std::filesystem::path& lockFile);

  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // The lock file of a store's `file`: ".<name>.lock" in the same folder.
  static std::filesystem::path lockFileFor(const std::filesystem::path& file);

 private:
  explicit FileLock(int fd) : fd_(fd) {}
  void release() noexcept;

  int fd_ = -1;
};

}  // namespace qor::platform
