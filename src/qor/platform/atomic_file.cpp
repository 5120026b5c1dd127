#include "qor/platform/atomic_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <iterator>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "qor/runtime/lock_file.h"

namespace qor::platform {
namespace {

[[noreturn]] void throwErrno(const std::string& what, const std::filesystem::path& path,
                             int error = errno) {
  throw std::system_error(error, std::generic_category(), what + " " + path.string());
}

FileStamp stampOf(const struct stat& st) {
  FileStamp stamp;
  stamp.exists = true;
  stamp.device = st.st_dev;
  stamp.inode = st.st_ino;
  stamp.size = static_cast<int64_t>(st.st_size);
  stamp.modifiedNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
  return stamp;
}

// Keeps a duplicate of `fd` open for as long as the stamp lives.
std::shared_ptr<const int> pinOpen(int fd) {
  const int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (copy < 0) return nullptr;  // only weakens change detection
  return std::shared_ptr<const int>(new int(copy), [](const int* p) {
    ::close(*p);
    delete p;
  });
}

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() { close(); }
  int get() const { return fd_; }
  // Closes now; close(2) can report a deferred write error.
  int close() {
    int result = 0;
    if (fd_ >= 0) result = ::close(fd_);
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

std::filesystem::path folderOf(const std::filesystem::path& file) {
  return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

// mkstemp replaces the six X of "<prefix>XXXXXX".
std::string temporaryPrefix(const std::filesystem::path& file) {
  return "." + file.filename().string() + ".tmp-";
}
constexpr std::size_t kTemporarySuffixLength = 6;

// Whether `fd` is the file now at `path` (not one removed, or put in its place, since).
bool isFileAt(int fd, const std::filesystem::path& path) {
  struct stat opened {
  }, named{};
  return ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 &&
         opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// A new temporary file for a replace of `file` (".<name>.tmp-XXXXXX", mode 0600, O_EXCL), open
// and locked; its path goes to `temp`. A clean-up that locked it first (between the creation and
// the lock) removes it: then another is made.
int makeTemporaryFile(const std::filesystem::path& file, std::filesystem::path& temp) {
  const std::filesystem::path folder = folderOf(file);
  const std::string pattern = (folder / (temporaryPrefix(file) + "XXXXXX")).string();
  for (int attempt = 0;; ++attempt) {
    std::vector<char> tempName(pattern.begin(), pattern.end());
    tempName.push_back('\0');
    const int fd = ::mkostemp(tempName.data(), O_CLOEXEC);
    if (fd < 0) throwErrno("cannot create a temporary file in", folder);
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && isFileAt(fd, tempName.data())) {
      temp = tempName.data();
      return fd;
    }
    ::close(fd);
    // A clean-up takes a file made a moment ago once in a blue moon; never four times running.
    if (attempt == 3) throwErrno("cannot keep a temporary file in", folder, EAGAIN);
  }
}

// Writes all of `contents` to the temporary file `temp`.
void writeAll(int fd, std::string_view contents, const WriteFn& write,
              const std::filesystem::path& temp) {
  std::size_t done = 0;
  while (done < contents.size()) {
    const void* data = contents.data() + done;
    const std::size_t left = contents.size() - done;
    const ssize_t n = write ? write(fd, data, left) : ::write(fd, data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      throwErrno("cannot write", temp);
    }
    if (n == 0) throwErrno("cannot write", temp, EIO);
    done += static_cast<std::size_t>(n);
  }
}

}  // namespace

FileStamp stampFile(const std::filesystem::path& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) {
    if (errno == ENOENT) return {};
    throwErrno("cannot examine", file);
  }
  return stampOf(st);
}

FileSnapshot readFileSnapshot(const std::filesystem::path& file) {
  // O_NONBLOCK: the open of a FIFO put at the path would otherwise wait for a writer for ever.
  Fd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) {
    if (errno == ENOENT) return {};
    throwErrno("cannot open", file);
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) throwErrno("cannot examine", file);
  if (!S_ISREG(st.st_mode)) {
    throw std::system_error(runtime::notARegularFile(), "cannot read " + file.string());
  }
  FileSnapshot snapshot;
  snapshot.stamp = stampOf(st);
  snapshot.stamp.pin = pinOpen(fd.get());
  std::string contents;
  char buffer[8192];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      throwErrno("cannot read", file);
    }
    if (n == 0) break;
    contents.append(buffer, static_cast<std::size_t>(n));
  }
  snapshot.contents = std::move(contents);
  return snapshot;
}

FileReplacement::FileReplacement(const std::filesystem::path& file, std::string_view contents,
                                 mode_t mode, Durability durability, const WriteFn& write)
    : file_(file) {
  // mkstemp creates the file 0600 with O_EXCL, so nobody else can have it open.
  Fd fd(makeTemporaryFile(file, temp_));
  try {
    if (::fchmod(fd.get(), mode) != 0) throwErrno("cannot set the mode of", temp_);
    writeAll(fd.get(), contents, write, temp_);
    // Before the rename, or a power loss could keep the new name without the data.
    if (durability == Durability::kSyncedData && ::fsync(fd.get()) != 0) {
      throwErrno("cannot sync", temp_);
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) throwErrno("cannot examine", temp_);
    // The open file keeps the lock: held here until the rename, and by the stamp after it.
    stamp_ = stampOf(st);
    stamp_.pin = pinOpen(fd.get());
    if (!stamp_.pin) throwErrno("cannot keep open", temp_);
    if (fd.close() != 0) throwErrno("cannot close", temp_);
  } catch (...) {
    ::unlink(temp_.c_str());
    throw;
  }
}

FileReplacement::FileReplacement(FileReplacement&& other) noexcept
    : file_(std::move(other.file_)),
      temp_(std::exchange(other.temp_, {})),
      stamp_(std::move(other.stamp_)) {}

FileReplacement::~FileReplacement() {
  if (!temp_.empty()) ::unlink(temp_.c_str());
}

FileStamp FileReplacement::install() {
  if (temp_.empty()) throwErrno("already replaced:", file_, EALREADY);
  // Only this object's own file goes in: never one that took the name after a removal by hand.
  if (!isFileAt(*stamp_.pin, temp_)) throwErrno("lost the temporary file of", file_, ENOENT);
  if (::rename(temp_.c_str(), file_.c_str()) != 0) throwErrno("cannot replace", file_);
  temp_.clear();
  return std::move(stamp_);
}

FileStamp writeFileAtomically(const std::filesystem::path& file, std::string_view contents,
                              mode_t mode, Durability durability, const WriteFn& write) {
  return FileReplacement(file, contents, mode, durability, write).install();
}

void checkReplaceable(const std::filesystem::path& file, std::size_t size, mode_t mode,
                      const WriteFn& write) {
  std::filesystem::path temp;
  Fd fd(makeTemporaryFile(file, temp));
  try {
    if (::fchmod(fd.get(), mode) != 0) throwErrno("cannot set the mode of", temp);
    writeAll(fd.get(), std::string(size, ' '), write, temp);
    if (fd.close() != 0) throwErrno("cannot close", temp);
  } catch (...) {
    ::unlink(temp.c_str());
    throw;
  }
  ::unlink(temp.c_str());
}

void syncFolder(const std::filesystem::path& folder) {
  Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
}

bool isTemporaryFileName(const std::filesystem::path& file, const std::string& name) {
  const std::string prefix = temporaryPrefix(file);
  return name.size() == prefix.size() + kTemporarySuffixLength && name.starts_with(prefix);
}

int removeStaleTemporaryFiles(const std::filesystem::path& file) {
  int removed = 0;
  std::error_code error;
  std::filesystem::directory_iterator entries(folderOf(file), error);
  for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
    const auto& path = entries->path();
    if (!isTemporaryFileName(file, path.filename().string())) continue;
    // A writer keeps its temporary file locked while it lives: one that can be locked is a dead
    // writer's. Checked again under the lock: the name may have been taken anew meanwhile.
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    if (fd.get() < 0 || ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) continue;
    if (isFileAt(fd.get(), path) && ::unlink(path.c_str()) == 0) ++removed;
  }
  return removed;
}

void ensureDirectory(const std::filesystem::path& dir, mode_t mode) {
  if (dir.empty()) throwErrno("no folder given:", dir, ENOENT);
  std::filesystem::path current;
  const auto last = std::prev(dir.end());
  for (auto part = dir.begin(); part != dir.end(); ++part) {
    current /= *part;
    if (::mkdir(current.c_str(), mode) == 0) {
      // mkdir applies the umask; the caller asked for exactly this mode.
      if (::chmod(current.c_str(), mode) != 0) throwErrno("cannot set the mode of", current);
      continue;
    }
    if (errno != EEXIST) throwErrno("cannot create folder", current);
    struct stat st {};
    if (::stat(current.c_str(), &st) != 0) throwErrno("cannot examine", current);
    if (!S_ISDIR(st.st_mode)) throwErrno("not a folder:", current, ENOTDIR);
    // The folder itself is ours: one left looser (by an older version, a umask) is tightened.
    // Its parents may be shared with others and stay as they are.
    const mode_t permissions = st.st_mode & 07777;
    if (part == last && (permissions & ~mode) != 0 &&
        ::chmod(current.c_str(), permissions & mode) != 0) {
      throwErrno("cannot tighten the mode of", current);
    }
  }
}

}  // namespace qor::platform
