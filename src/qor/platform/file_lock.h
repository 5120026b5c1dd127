#pragma once

#include <filesystem>

namespace qor::platform {

// An exclusive advisory lock (flock) on a lock file, held from construction
// until destruction. Every object that opens its own lock excludes every other
// one, in this process (another thread, another object) and in others, so a
// store's read-modify-write of the file beside the lock file never interleaves
// with another's.
//
// The lock file is created (mode 0600) when missing and never removed: removing
// it would let a later locker lock a new file while an earlier one still holds
// the old. An existing lock file that may not be written (a read-only
// container) is opened for reading: the lock works the same. Construction
// blocks until the lock is free; the holders only read and replace one small
// file. Movable, not copyable.
class FileLock {
 public:
  // Throws std::system_error when the lock file cannot be opened or locked
  // (for example when its folder does not exist: errc::no_such_file_or_directory).
  explicit FileLock(const std::filesystem::path& lockFile);
  ~FileLock();

  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // The lock file of a store's `file`: ".<name>.lock" in the same folder.
  static std::filesystem::path lockFileFor(const std::filesystem::path& file);

 private:
  void release() noexcept;

  int fd_ = -1;
};

}  // namespace qor::platform
