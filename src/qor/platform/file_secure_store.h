#pragma once

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "qor/platform/atomic_file.h"
#include "qor/platform/secure_store.h"

namespace qor::platform {

// The secure store kept in one file of ours: a JSON object of key -> text,
// mode 0600, in a folder created 0700 when missing. The file is not encrypted
// (a key built into the program would be no secret); the file and folder
// modes are its protection.
//
// Every change replaces the whole file atomically (temporary file, fsync,
// rename, folder fsync), so a crash or a failed write leaves the previous
// file. A failed change throws SecureStoreException and leaves both the file
// and this object's view unchanged. Values must be UTF-8 text.
//
// The file is read on first use and kept in memory; it is read again when it
// was replaced from outside (another store object on the same file), so one
// object never writes back another's stale view. A file that is not a JSON
// object reads as empty and is replaced by the first change; a file that
// exists but cannot be read makes read() throw SecureStoreException.
// Thread-safe.
class FileSecureStore : public SecureStore {
 public:
  explicit FileSecureStore(std::filesystem::path file);
  // `write` replaces write(2) for the file's data: a seam to inject failures.
  FileSecureStore(std::filesystem::path file, WriteFn write);

  FileSecureStore(const FileSecureStore&) = delete;
  FileSecureStore& operator=(const FileSecureStore&) = delete;

  std::optional<std::string> read(const std::string& key) const override;
  void write(const std::string& key, const std::string& value) override;
  void remove(const std::string& key) override;
  void writeBatch(const std::vector<SecureStoreChange>& changes) override;

  const std::filesystem::path& file() const { return file_; }

  static constexpr mode_t kFileMode = 0600;
  static constexpr mode_t kFolderMode = 0700;

 private:
  using Items = std::map<std::string, std::string>;

  // Brings items_ up to date with the file. Caller holds mutex_.
  void refresh() const;
  void apply(const std::vector<SecureStoreChange>& changes);

  const std::filesystem::path file_;
  const WriteFn writeFn_;
  mutable std::mutex mutex_;
  mutable bool loaded_ = false;
  mutable FileStamp stamp_;
  mutable Items items_;
};

}  // namespace qor::platform
