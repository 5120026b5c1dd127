#pragma once

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "qor/platform/atomic_file.h"
#include "qor/platform/secure_store.h"
#include "qor/platform/store_file.h"

namespace qor::platform {

// The secure store kept in one file of ours: a JSON object of key -> text,
// mode 0600, in a folder of mode 0700 (created so, tightened when looser). The
// file is not encrypted (a key built into the program would be no secret); the
// file and folder modes are its protection.
//
// Every change replaces the whole file atomically: the new contents go to a
// temporary file, which is fsynced and renamed over the file. A crash, a power
// loss or a failed write thus leaves the previous file or the whole new one. A
// change is seen at once and survives the process when the call returns; it
// survives a power loss once the folder's fsync has run, which is queued on
// the background worker as the call returns (FolderSync): about as soon as if
// the call had waited for it, without the main queue waiting. The tokens
// include single-use refresh tokens, and losing a renewed one would sign the
// user out: hence the fsyncs, which the settings store goes without. A failed
// change throws SecureStoreException and leaves both the file and this
// object's view unchanged. Values must be UTF-8 text.
//
// The file is read on first use and kept in memory; it is read again when it
// was replaced from outside. Each change is made on the file as it is and
// checked against it under an advisory lock shared with every other store
// object and process on the same file (StoreFile), so concurrent writers never
// undo each other. A change that changes nothing as of that read (a batch
// whose every value is stored already, removing a missing item) takes no
// lock, writes nothing and creates no folder. In one process, use one object
// per file: shared(). A file that is not a JSON object of texts is set aside
// under a suffixed name (kept, logged by name only) and the store starts
// empty; one that exists but cannot be read makes read() throw
// SecureStoreException. Reads never wait for the lock. A live writer keeps it
// for moments; a change waits for it at most FileLock::kWaitBound (less
// after a wait for it ran out, until it is taken again), then throws
// SecureStoreException naming the lock file. Temporary files of writers that
// died before their rename are removed at the first read, and before a change
// when one may have been left. Thread-safe.
class FileSecureStore : public SecureStore {
 public:
  explicit FileSecureStore(std::filesystem::path file);
  // `write` replaces write(2) for the file's data: a seam to inject failures.
  FileSecureStore(std::filesystem::path file, WriteFn write);

  FileSecureStore(const FileSecureStore&) = delete;
  FileSecureStore& operator=(const FileSecureStore&) = delete;

  // The one store object of `file` in this process, created on first use and
  // shared by every caller (spellings of the same path share it too); it lives
  // while anyone holds it. Thread-safe.
  static std::shared_ptr<FileSecureStore> shared(const std::filesystem::path& file);

  std::optional<std::string> read(const std::string& key) const override;
  void write(const std::string& key, const std::string& value) override;
  void remove(const std::string& key) override;
  void writeBatch(const std::vector<SecureStoreChange>& changes) override;
  // Makes the folder when missing, makes, writes and removes a temporary file of the file's size
  // beside it, and takes the file's lock (within FileLock's wait) and lets it go.
  void checkWritable() override;
  uint64_t generation() const override;

  const std::filesystem::path& file() const { return file_.path(); }

  static constexpr mode_t kFileMode = StoreFile::kFileMode;
  static constexpr mode_t kFolderMode = StoreFile::kFolderMode;

 private:
  using Items = std::map<std::string, std::string>;

  // Brings items_ up to date with the file. Caller holds mutex_ (and `held`
  // when given).
  void refresh(const FileLock* held = nullptr) const;
  Items changed(const std::vector<SecureStoreChange>& changes) const;
  void apply(const std::vector<SecureStoreChange>& changes);

  mutable std::mutex mutex_;
  mutable StoreFile file_;
  mutable Items items_;
  // Moves on with every new view: a change of ours, or the file changed from outside.
  mutable uint64_t generation_ = 0;
};

}  // namespace qor::platform
