#pragma once

#include <filesystem>
#include <system_error>

namespace qor::runtime {

// What opening a lock file gave: its descriptor, or the step that failed ("open", "create" or
// "use") and why.
struct OpenedLockFile {
  int fd = -1;
  const char* failedStep = nullptr;
  std::error_code error;

  explicit operator bool() const { return fd >= 0; }
};

// Opens `lockFile` for flock: read-write, created with mode 0600 when missing, and when it may
// not be written (its modes, a read-only mount) an existing one for reading, which flock needs no
// more than. The open never blocks and never follows a symbolic link at the path, and only a
// regular file serves: a FIFO there would block an open for ever, and a link would lock, or
// create, a file wherever it points. The folder is not made. The descriptor is closed on exec.
//
// A folder that may not be written and holds no lock file fails with "create" and the
// permission error, not with the missing file; one that does not exist fails with "open" and
// errc::no_such_file_or_directory.
OpenedLockFile openLockFile(const std::filesystem::path& lockFile) noexcept;

// The error of a lock file that is no regular file (a FIFO, a symbolic link, a device): "not a
// regular file".
std::error_code notARegularFile() noexcept;

}  // namespace qor::runtime
