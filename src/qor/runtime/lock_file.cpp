#include "qor/runtime/lock_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace qor::runtime {
namespace {

class LockFileCategory final : public std::error_category {
 public:
  const char* name() const noexcept override { return "lock file"; }
  std::string message(int) const override { return "not a regular file"; }
};

OpenedLockFile failed(const char* step, std::error_code error) { return {-1, step, error}; }

std::error_code errnoCode(int error) { return {error, std::generic_category()}; }

}  // namespace

std::error_code notARegularFile() noexcept {
  static const LockFileCategory category;
  return {1, category};
}

OpenedLockFile openLockFile(const std::filesystem::path& lockFile) noexcept {
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
  constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
  int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | kFlags, 0600);
  if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
    const int refused = errno;
    fd = ::open(lockFile.c_str(), O_RDONLY | kFlags);
    // Nothing to read either: the folder exists, and refused to have the file made in it.
    if (fd < 0 && errno == ENOENT) return failed("create", errnoCode(refused));
  }
  if (fd < 0) {
    // O_NOFOLLOW's answer to a symbolic link at the path.
    if (errno == ELOOP) return failed("use", notARegularFile());
    return failed("open", errnoCode(errno));
  }
  struct stat st {};
  std::error_code error;
  if (::fstat(fd, &st) != 0) {
    error = errnoCode(errno);
  } else if (!S_ISREG(st.st_mode)) {
    error = notARegularFile();
  } else {
    return {fd, nullptr, {}};
  }
  ::close(fd);
  return failed("use", error);
}

}  // namespace qor::runtime
