#pragma once

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>

#include "qor/platform/atomic_file.h"
#include "qor/platform/settings_store.h"
#include "qor/platform/store_file.h"

namespace qor::platform {

// The settings facade kept in one JSON object file, mode 0600, in a folder of
// mode 0700 (created so, tightened when looser: the settings hold the device's
// id). Every change is written through: the whole file is replaced atomically
// (temporary file, rename) before the call returns, so a change is seen at
// once and survives the process, a crash or a kill of it included.
//
// Durability: what the platform's user defaults promise, not more. No change
// waits for the disk (no fsync: Durability::kProcess), so a power loss or a
// crash of the system may lose the latest changes, never leave the file mixed
// (on ext4 or btrfs; elsewhere a file it leaves torn is set aside as below).
// Settings that must survive a power loss belong in the secure store.
//
// The file is read on first use, and again whenever it was replaced from
// outside. Each change is made on the file as it is and checked against it
// under an advisory lock shared with every other store object and process on
// the same file (StoreFile), so concurrent writers never undo each other. A
// change to the value already stored (the same type and value, or removing a
// missing key), as of that read, takes no lock, writes nothing and creates no
// folder. In one process, use one object per file: shared(). A file that is not a JSON object (a
// truncated one, say) is never overwritten: it is set aside under a suffixed
// name (kept, logged by name only) and the store starts empty. A missing file
// reads as empty. A file that exists but cannot be read (its modes, no file
// descriptor left, the device locked) is no empty one: reads answer the values
// this object last read or wrote, and throw SettingsUnreadableException (naming
// the file) when it has none; a change throws it, since it would write over
// values it could not read, unless the file is still the version this object
// knows. A failed change leaves the file and this object's view unchanged.
// Reads never wait for the lock. A live writer keeps it for moments; a change
// waits for it at most FileLock::kWaitBound (less after a wait for it ran
// out, until it is taken again), then throws SettingsStoreException naming the
// lock file. Temporary files of writers that died before their rename are removed
// at the first read, and before a change when one may have been left. Texts
// must be UTF-8. Thread-safe.
class FileSettingsStore : public SettingsStore {
 public:
  explicit FileSettingsStore(std::filesystem::path file);
  // `write` replaces write(2) for the file's data: a seam to inject failures.
  FileSettingsStore(std::filesystem::path file, WriteFn write);

  FileSettingsStore(const FileSettingsStore&) = delete;
  FileSettingsStore& operator=(const FileSettingsStore&) = delete;

  // The one store object of `file` in this process, created on first use and
  // shared by every caller (spellings of the same path share it too); it lives
  // while anyone holds it. Thread-safe.
  static std::shared_ptr<FileSettingsStore> shared(const std::filesystem::path& file);

  std::string getString(const std::string& key, const std::string& defaultValue) const override;
  bool getBool(const std::string& key, bool defaultValue) const override;
  int64_t getInt(const std::string& key, int64_t defaultValue) const override;
  std::optional<std::string> findString(const std::string& key) const override;
  bool contains(const std::string& key) const override;
  void checkReadable() const override;

  void putString(const std::string& key, const std::string& value) override;
  void putBool(const std::string& key, bool value) override;
  void putInt(const std::string& key, int64_t value) override;
  void remove(const std::string& key) override;
  void changeAll(const std::vector<Change>& changes) override;

  const std::filesystem::path& file() const { return file_.path(); }

  static constexpr mode_t kFileMode = StoreFile::kFileMode;
  static constexpr mode_t kFolderMode = StoreFile::kFolderMode;

 private:
  // The current values; throws std::system_error when the file cannot be read.
  // Caller holds mutex_ (and `held` when given).
  const nlohmann::json& values(const FileLock* held = nullptr) const;
  // The current values, else the values last known when the file cannot be read. Throws
  // SettingsUnreadableException when it cannot and none are known. Caller holds mutex_.
  const nlohmann::json& valuesOrLastKnown() const;
  // One key's change: its new value, or none to remove it.
  struct Edit {
    std::string key;
    std::optional<nlohmann::json> value;
  };
  // Every edit in one replacement of the file, or none when none changes what it holds.
  void change(const std::vector<Edit>& edits);

  mutable std::mutex mutex_;
  mutable StoreFile file_;
  mutable nlohmann::json values_ = nlohmann::json::object();
  // values_ holds what the file held at some time: it was read or written.
  mutable bool known_ = false;
};

}  // namespace qor::platform
