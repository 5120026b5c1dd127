#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "qor/platform/atomic_file.h"
#include "qor/platform/file_lock.h"
#include "qor/platform/file_watch.h"
#include "qor/platform/folder_sync.h"

namespace qor::platform {

// The JSON file behind one store object (the secure store, the settings): a
// file of mode 0600 in a folder of mode 0700, replaced atomically.
//
// - It is read again only when it was replaced since this object last read or
//   wrote it (another store object, another process). Its stamp (a stat) is
//   taken only when its folder's watch (FileWatch) saw it change, or cannot
//   watch it: a read of an unchanged file costs one read(2) that finds no
//   event, and another process's change is still seen by the next read.
// - A read takes no lock and never waits for another process: the file is
//   only ever replaced whole (rename), so a read sees one whole version, and
//   the stamp remembered is that of the version read.
// - A file that is not a document this store writes is never overwritten: it
//   is renamed to "<name>.damaged-<UTC time>" beside it and kept, a warning
//   names the file (never its contents), and the store starts afresh.
// - Temporary files that a writer killed before its rename left behind (they
//   hold a whole copy of the data) are removed on the first load, and before a
//   replace when the folder's watch saw one made since (or cannot watch).
// - Setting a damaged file aside and that first removal need the file's lock
//   (FileLock on ".<name>.lock" beside it), so that no writer replaces the file
//   in between and no temporary file goes while its writer still writes it. A
//   read tries the lock once, without waiting; while another holds it they are
//   left for a later read (meanwhile a damaged file reads as empty).
// - The folder is made (or tightened) at the first change of this object, and
//   again whenever it is missing; not at every change.
// - Read-modify-write cycles run under the file's lock, so no other store
//   object or process replaces the file in between. A change waits for the
//   lock at most FileLock::kWaitBound, then fails naming the lock file.
// - A change that changes nothing, as of a read under that lock, replaces
//   nothing and creates no folder (at most the lock file in one that has
//   none).
// - Each replace waits for the disk as far as the store's Durability says;
//   with kSyncedData the folder is synced right after, on the background
//   worker (FolderSync), so the replace survives a power loss once that sync
//   ends, without the caller waiting for it. The version it replaced is freed
//   on the worker too.
//
// Not thread-safe: the owning store serialises its calls with its own mutex.
// Failures are std::system_error naming the path, never a value.
class StoreFile {
 public:
  // Whether a parsed document is one this store writes (an object of texts,
  // say); anything else, like text that is not JSON, is damaged.
  using Validator = bool (*)(const nlohmann::json& document);

  static constexpr mode_t kFileMode = 0600;
  static constexpr mode_t kFolderMode = 0700;

  // `write` replaces write(2) for the file's data (a seam for tests); `logTag`
  // tags the warning about a damaged file.
  StoreFile(std::filesystem::path file, Validator isValid, Durability durability, WriteFn write,
            std::string logTag);

  StoreFile(const StoreFile&) = delete;
  StoreFile& operator=(const StoreFile&) = delete;

  // The file's document when the file changed since the last load or replace
  // (on the first call, always); nullopt when it did not. A missing or empty
  // file, or a damaged one, reads as an empty object. Reads without the lock;
  // `held` says the caller holds it (a change), which lets the damaged file be
  // set aside at once. Throws std::system_error when the file cannot be read,
  // or set aside under the lock.
  std::optional<nlohmann::json> reload(const FileLock* held = nullptr);

  // Takes the file's lock for a change, and asks `needed(held)` whether the
  // change changes anything; `needed` reads the file with reload(held). The
  // lock is first taken without creating the folder (with no folder there is
  // no file either, and `held` is null). A needed change then gets the folder
  // (created with kFolderMode, or tightened when looser; at this object's
  // first change or when missing) and, when it had to be created, the lock, and `needed` is asked
  // again under it: another process may have been first. Returns the lock, held, or nullopt when
  // nothing needs changing (then no folder was created, nothing replaced).
  // Throws std::system_error when the folder or the lock cannot be had (the
  // lock within FileLock's bound); what `needed` throws passes through.
  std::optional<FileLock> lockForChange(const std::function<bool(const FileLock* held)>& needed);

  // Whether a change could be stored now, as a change would find out: takes
  // the lock (within FileLock's bound), makes the folder as a change would, and
  // makes, writes and removes a temporary file beside the file. Changes nothing
  // a read can see. Throws std::system_error naming the path and the reason.
  void checkWritable();

  // Replaces the file with `contents` while `held` is held. Throws
  // std::system_error; the file is unchanged then.
  void replace(const FileLock& held, std::string_view contents);

  const std::filesystem::path& path() const { return file_; }

  // How many times this object took the file's stamp (stat) to learn whether
  // it changed, for tests.
  std::size_t stampsTaken() const { return stampsTaken_; }
  // How many times it made or tightened the folder, and scanned it for
  // temporary files, for tests.
  std::size_t foldersPrepared() const { return foldersPrepared_; }
  std::size_t strayScans() const { return strayScans_; }

 private:
  std::optional<nlohmann::json> load(const FileLock* held, bool mayHaveChanged);
  // The document of a read: an empty object for a missing or empty file, nullopt when damaged.
  std::optional<nlohmann::json> parse(const FileSnapshot& snapshot) const;
  void setAside();
  void removeStrayTemporaryFiles();
  // Makes `stamp` the version this object last read or wrote.
  void remember(FileStamp stamp);
  // The file's lock, or nullopt when its folder does not exist.
  std::optional<FileLock> lockIfPresent() const;
  // The lock for a read's chores, when it can be had at once; nullopt otherwise.
  std::optional<FileLock> lockForChores();
  // Makes or tightens the folder: at this object's first change, and whenever it is `missing`.
  void prepareFolder(bool missing);

  const std::filesystem::path file_;
  const Validator isValid_;
  const Durability durability_;
  const std::unique_ptr<FolderSync> folderSync_;  // with kSyncedData
  const WriteFn write_;
  const std::string logTag_;
  FileWatch watch_;
  bool loaded_ = false;
  FileStamp stamp_;
  bool unsettled_ = false;  // the last reload failed
  // Chores a read left for a later one, which needs the lock: the first scan for temporary
  // files, and setting aside the damaged file it read.
  bool firstScanPending_ = true;
  bool damagedPending_ = false;
  bool folderPrepared_ = false;
  std::size_t stampsTaken_ = 0;
  std::size_t foldersPrepared_ = 0;
  std::size_t strayScans_ = 0;
};

}  // namespace qor::platform
