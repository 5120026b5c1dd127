#include "qor/platform/file_settings_store.h"

#include <system_error>
#include <utility>

#include "qor/platform/log/log.h"
#include "qor/platform/settings_values.h"

namespace qor::platform {
namespace {

constexpr const char* kLogTag = "QorSdkSettings";

}  // namespace

FileSettingsStore::FileSettingsStore(std::filesystem::path file)
    : FileSettingsStore(std::move(file), WriteFn{}) {}

FileSettingsStore::FileSettingsStore(std::filesystem::path file, WriteFn write)
    : file_(std::move(file)), writeFn_(std::move(write)) {}

const nlohmann::json& FileSettingsStore::values() const {
  if (loaded_ && stampFile(file_) == stamp_) return values_;
  FileSnapshot snapshot = readFileSnapshot(file_);
  nlohmann::json values = nlohmann::json::object();
  if (snapshot.contents) {
    auto parsed = nlohmann::json::parse(*snapshot.contents, nullptr, false);
    if (parsed.is_object()) {
      values = std::move(parsed);
    } else {
      log::Log::w("unreadable settings file, treated as empty: " + file_.string(), kLogTag);
    }
  }
  values_ = std::move(values);
  stamp_ = snapshot.stamp;
  loaded_ = true;
  return values_;
}

const nlohmann::json& FileSettingsStore::valuesOrEmpty() const {
  static const nlohmann::json kEmpty = nlohmann::json::object();
  try {
    return values();
  } catch (const std::system_error& e) {
    log::Log::w(std::string("cannot read the settings file: ") + e.what(), kLogTag);
    return kEmpty;
  }
}

std::string FileSettingsStore::getString(const std::string& key,
                                         const std::string& defaultValue) const {
  std::lock_guard lock(mutex_);
  return SettingsValues::findString(valuesOrEmpty(), key).value_or(defaultValue);
}

bool FileSettingsStore::getBool(const std::string& key, bool defaultValue) const {
  std::lock_guard lock(mutex_);
  return SettingsValues::findBool(valuesOrEmpty(), key).value_or(defaultValue);
}

int64_t FileSettingsStore::getInt(const std::string& key, int64_t defaultValue) const {
  std::lock_guard lock(mutex_);
  return SettingsValues::findInt(valuesOrEmpty(), key).value_or(defaultValue);
}

std::optional<std::string> FileSettingsStore::findString(const std::string& key) const {
  std::lock_guard lock(mutex_);
  return SettingsValues::findString(valuesOrEmpty(), key);
}

bool FileSettingsStore::contains(const std::string& key) const {
  std::lock_guard lock(mutex_);
  return SettingsValues::contains(valuesOrEmpty(), key);
}

void FileSettingsStore::putString(const std::string& key, const std::string& value) {
  change(key, nlohmann::json(value));
}

void FileSettingsStore::putBool(const std::string& key, bool value) {
  change(key, nlohmann::json(value));
}

void FileSettingsStore::putInt(const std::string& key, int64_t value) {
  change(key, nlohmann::json(value));
}

void FileSettingsStore::remove(const std::string& key) { change(key, std::nullopt); }

void FileSettingsStore::change(const std::string& key, const std::optional<nlohmann::json>& value) {
  std::lock_guard lock(mutex_);
  nlohmann::json next;
  try {
    next = values();
  } catch (const std::system_error& e) {
    // Writing now would replace values we could not read.
    throw SettingsStoreException("settings: cannot read the store before changing \"" + key +
                                 "\": " + e.what());
  }
  if (value) {
    next[key] = *value;
  } else {
    if (!next.contains(key)) return;
    next.erase(key);
  }
  std::string contents;
  try {
    contents = next.dump(2);
  } catch (const nlohmann::json::exception&) {
    // The library's message quotes the offending byte; say only what is wrong.
    throw SettingsStoreException("settings: the text stored under \"" + key + "\" must be UTF-8");
  }
  try {
    ensureDirectory(file_.parent_path().empty() ? "." : file_.parent_path(), kFolderMode);
    stamp_ = writeFileAtomically(file_, contents, kFileMode, writeFn_);
  } catch (const std::system_error& e) {
    throw SettingsStoreException("settings: cannot store \"" + key + "\": " + e.what());
  }
  values_ = std::move(next);
}

}  // namespace qor::platform
