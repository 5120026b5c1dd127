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
#include "qor/platform/wait_clock.h"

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
// - A change is made from a read without the lock: its new version is written
//   (and synced) beside the file first, and the file's lock (FileLock on
//   ".<name>.lock" beside it) is taken only to check that the file is still
//   the version read and to rename the new one over it. When another writer
//   replaced it meanwhile, the lock is let go and the change is made again
//   from the new version, and checked again. So no writer undoes another's
//   change, and a live writer, however slow, keeps the others waiting for a
//   rename only. A change that lost that race twice (writers that keep
//   replacing the file faster than it writes) is made a third time under the
//   lock, across its write: it always ends, and keeps the others waiting for
//   one write. The lock waits of one change count on one WaitClock, so they
//   add up to FileLock's bound at most. A change that changes nothing, as of
//   its read, takes no lock, replaces nothing and creates no folder.
// - A file that is not a document this store writes is never overwritten: it
//   is renamed to "<name>.damaged-<UTC time>" beside it and kept, a warning
//   names the file (never its contents), and the store starts afresh. That
//   rename needs the lock, so that no writer replaces the file in between: a
//   read tries for it once, without waiting (while another holds it the
//   damaged file reads as empty); a change waits for it, and then makes its
//   change under it, across its write.
// - Temporary files that a writer killed before its rename left behind (they
//   hold a whole copy of the data) are removed by the first read, and before a
//   change when the folder's watch saw one made since (or cannot watch). A
//   live writer keeps its own locked, so none of them goes.
// - The folder is made (or tightened) at the first change of this object, and
//   again whenever it is missing; not at every change.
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
  // The new contents of the file for a change, from a read through
  // reload(held); nullopt when the change changes nothing.
  using Prepare = std::function<std::optional<std::string>(const FileLock* held)>;

  static constexpr mode_t kFileMode = 0600;
  static constexpr mode_t kFolderMode = 0700;
  // Races lost to other writers after which a change is made under the lock.
  static constexpr int kLostRacesBeforeHolding = 2;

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

  // Makes one change: `prepare(nullptr)` without the lock, once more after a
  // race lost to another writer, or `prepare(held)` under the lock when the
  // file is damaged or the change lost kLostRacesBeforeHolding races (see
  // above). Returns whether the file was replaced. Throws std::system_error
  // naming the path when the folder, the temporary file, the lock (within
  // FileLock's wait, all the change's waits counted) or the rename fail, the
  // file unchanged; what `prepare` throws passes through.
  bool change(const Prepare& prepare);

  // Whether a change could be stored now, as a change would find out: makes
  // the folder as a change would, makes, writes and removes a temporary file
  // beside the file, and takes the lock (within FileLock's wait). Changes
  // nothing a read can see. Throws std::system_error naming the path and the
  // reason.
  void checkWritable();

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
  // The lock for setting a damaged file aside, when it can be had at once; nullopt otherwise.
  std::optional<FileLock> lockForSettingAside() const;
  // Makes or tightens the folder: at this object's first change, and whenever it is `missing`.
  void prepareFolder(bool missing);
  // Runs `step`, which works in the folder: made first, and again when the step finds it missing.
  template <class Step>
  auto inFolder(const Step& step);
  FileReplacement writeReplacement(std::string_view contents);
  void install(FileReplacement& replacement);
  // Makes the change under the lock, waited for on `clock`: on a damaged file, and once the
  // change lost kLostRacesBeforeHolding races.
  bool changeHolding(WaitClock& clock, const Prepare& prepare);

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
  // A change found the file replaced since its read: the next read takes the stamp.
  bool replacedSinceRead_ = false;
  bool firstScanPending_ = true;
  // A read found the file damaged and could not set it aside: a change must, under the lock.
  bool damagedPending_ = false;
  bool folderPrepared_ = false;
  std::size_t stampsTaken_ = 0;
  std::size_t foldersPrepared_ = 0;
  std::size_t strayScans_ = 0;
};

}  // namespace qor::platform
