#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace qor::platform {

// Identity of one version of a file. Every atomic replace gives the file a new
// inode, so a changed stamp means someone (another store object on the same
// file, another process) replaced it since it was last read. Stamps from a
// read or a write keep that version open (`pin`), so its inode number cannot
// be reused by a later version while the stamp is held.
struct FileStamp {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  int64_t size = 0;
  int64_t modifiedNs = 0;
  std::shared_ptr<const int> pin;

  bool operator==(const FileStamp& other) const {
    return exists == other.exists && device == other.device && inode == other.inode &&
           size == other.size && modifiedNs == other.modifiedNs;
  }
};

// A file's contents together with the stamp of the version they came from;
// contents is nullopt when the file does not exist.
struct FileSnapshot {
  FileStamp stamp;
  std::optional<std::string> contents;
};

// The low-level write used for the data of a replace; a seam for tests that
// need a write to fail part way. Same contract as POSIX write(2).
using WriteFn = std::function<ssize_t(int fd, const void* data, std::size_t size)>;

// The stamp of the file now at `file` (exists = false when there is none).
// Throws std::system_error when it cannot be examined.
FileStamp stampFile(const std::filesystem::path& file);

// Reads the whole file. Throws std::system_error on any error but a missing file,
// at once for one that is no regular file (a FIFO there never makes it wait).
FileSnapshot readFileSnapshot(const std::filesystem::path& file);

// What a replace waits for before it returns. Either way readers see the old
// or the new file, never a mix, and the new one survives the process (a crash
// or a kill): the rename is the kernel's once it returns.
enum class Durability {
  // No fsync: a power loss (or a crash of the system) soon after may keep the
  // old file. ext4 and btrfs in their default modes write the data of a file
  // renamed over another before the rename; a file system that does not may
  // then leave the file empty or torn.
  kProcess,
  // The new file is fsynced before the rename, so a power loss leaves the old
  // file or the whole new one. The rename itself is durable once the folder
  // is synced (syncFolder); that fsync is the caller's to make.
  kSyncedData,
};

// A new version of `file` on its way: `contents` in a temporary file beside it
// (".<name>.tmp-XXXXXX", `mode`), written, and synced when `durability` asks,
// by the constructor, ready to be renamed over `file` by install(). The
// temporary file is locked (flock) for as long as it exists, so that no
// clean-up (removeStaleTemporaryFiles) takes it for a dead writer's. It is
// removed when this object goes without an install, or a failed one. The
// folder must exist. Movable, not copyable.
class FileReplacement {
 public:
  // Throws std::system_error naming the temporary file or its folder; no
  // temporary file is left then.
  FileReplacement(const std::filesystem::path& file, std::string_view contents, mode_t mode,
                  Durability durability, const WriteFn& write = {});
  ~FileReplacement();
  FileReplacement(FileReplacement&& other) noexcept;
  FileReplacement& operator=(FileReplacement&&) = delete;
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // Renames the temporary file over `file`, once: the rename is the kernel's
  // once it returns, so the new version survives a crash of the process.
  // Returns its stamp, which keeps it open. Throws std::system_error (the
  // temporary file gone, the rename refused); `file` is untouched then.
  FileStamp install();

 private:
  std::filesystem::path file_;
  std::filesystem::path temp_;  // empty once installed or given up
  FileStamp stamp_;             // the new version's, holding it open (and so its lock)
};

// Replaces `file` with `contents` at once: a FileReplacement installed. On
// failure the old file is untouched and std::system_error is thrown. A crash
// before the rename leaves the temporary file behind (see
// removeStaleTemporaryFiles). Returns the stamp of the new file.
FileStamp writeFileAtomically(const std::filesystem::path& file, std::string_view contents,
                              mode_t mode, Durability durability, const WriteFn& write = {});

// Whether a replace of `file` could be made now, as far as making its
// temporary file tells: one of `size` bytes is made and written beside `file`
// as writeFileAtomically would (with `write` as the write), then removed. No
// fsync, no rename: `file` is untouched. Throws std::system_error as the
// replace would fail (a folder that cannot be written, a full disk). The
// folder must exist.
void checkReplaceable(const std::filesystem::path& file, std::size_t size, mode_t mode,
                      const WriteFn& write = {});

// Makes the entries of `folder` durable (fsync of the folder): every rename
// into it made before the call survives a power loss once it returns. Best
// effort: a folder that cannot be opened or synced is no failure, since the
// renames have taken effect either way. Never throws.
void syncFolder(const std::filesystem::path& folder);

// Removes the temporary files that a replacement of `file` left in the folder
// when its process died before the rename; they hold a full copy of the data.
// A temporary file whose writer is alive is locked by it and stays, whatever
// lock the caller holds. Returns how many were removed; a file that cannot be
// removed is left. Never throws.
int removeStaleTemporaryFiles(const std::filesystem::path& file);

// Whether `name` (a name in the file's folder) is that of a temporary file of
// writeFileAtomically(file, ...).
bool isTemporaryFileName(const std::filesystem::path& file, const std::string& name);

// Creates `dir` and any missing parent, each new folder with exactly `mode`
// (umask notwithstanding). When `dir` itself already exists with permission
// bits beyond `mode` (a looser folder), those bits are cleared; its parents
// that already exist are left as they are. Throws std::system_error when a
// folder cannot be created or tightened, or a component is not a folder.
void ensureDirectory(const std::filesystem::path& dir, mode_t mode);

}  // namespace qor::platform
