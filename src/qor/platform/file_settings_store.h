#pragma once

#include <sys/types.h>

#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>

#include "qor/platform/atomic_file.h"
#include "qor/platform/settings_store.h"

namespace qor::platform {

// The settings facade kept in one JSON object file, mode 0600, in a folder
// created 0700 when missing (the settings hold the device's id). Every change
// is written through: the whole file is replaced atomically (temporary file,
// fsync, rename) before the call returns, so values survive the process.
//
// The file is read on first use, and again whenever it was replaced from
// outside (another store object on the same file). A file that is not a JSON
// object reads as empty; it is left in place until the first change, which
// replaces it. When the file cannot be read, reads give their defaults and
// changes throw SettingsStoreException. A failed change leaves the file and
// this object's view unchanged. Texts must be UTF-8. Thread-safe.
class FileSettingsStore : public SettingsStore {
 public:
  explicit FileSettingsStore(std::filesystem::path file);
  // `write` replaces write(2) for the file's data: a seam to inject failures.
  FileSettingsStore(std::filesystem::path file, WriteFn write);

  FileSettingsStore(const FileSettingsStore&) = delete;
  FileSettingsStore& operator=(const FileSettingsStore&) = delete;

  std::string getString(const std::string& key, const std::string& defaultValue) const override;
  bool getBool(const std::string& key, bool defaultValue) const override;
  int64_t getInt(const std::string& key, int64_t defaultValue) const override;
  std::optional<std::string> findString(const std::string& key) const override;
  bool contains(const std::string& key) const override;

  void putString(const std::string& key, const std::string& value) override;
  void putBool(const std::string& key, bool value) override;
  void putInt(const std::string& key, int64_t value) override;
  void remove(const std::string& key) override;

  const std::filesystem::path& file() const { return file_; }

  static constexpr mode_t kFileMode = 0600;
  static constexpr mode_t kFolderMode = 0700;

 private:
  // The current values; throws std::system_error when the file cannot be read.
  // Caller holds mutex_.
  const nlohmann::json& values() const;
  // The current values, or an empty object when the file cannot be read.
  const nlohmann::json& valuesOrEmpty() const;
  void change(const std::string& key, const std::optional<nlohmann::json>& value);

  const std::filesystem::path file_;
  const WriteFn writeFn_;
  mutable std::mutex mutex_;
  mutable bool loaded_ = false;
  mutable FileStamp stamp_;
  mutable nlohmann::json values_ = nlohmann::json::object();
};

}  // namespace qor::platform
