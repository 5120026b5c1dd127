/*
 * Keeps typed settings in one JSON object file, with the last values read or written held in
 * values_. Getters look keys up in that copy after a reload, and fall back on it when the file
 * cannot be read. Every put, removal and batch becomes a list of edits for change, which compares
 * them with the current values, builds the new document inside the callback of file_.change, and
 * adopts it as values_ only after the file was replaced. mutex_ guards values_ and known_
 * throughout.
 */
#include "qor/platform/file_settings_store.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "qor/platform/log/log.h"
#include "qor/platform/settings_values.h"
#include "qor/platform/shared_per_file.h"

namespace qor::platform {
namespace {

constexpr const char* kSettingsLogTag = "QorSdkSettings";

// The test file_ applies to a document. The code below relies on it: looking up, setting and
// erasing by key need an object.
bool isObject(const nlohmann::json& document) { return document.is_object(); }

// Whether setting `key` to `value` (nullopt: removing it) changes what `values` hold, as read
// back and as written. Not json's ==, which finds 1 equal to 1.0 and -1 equal to 2^64 - 1.
bool changes(const nlohmann::json& values, const std::string& key,
             const std::optional<nlohmann::json>& value) {
  const auto stored = values.find(key);
  if (!value) return stored != values.end();
  if (stored == values.end()) return true;
  // The same type compares by value. Different types count as a change, so 1.0 over a stored 1 is
  // written, except for the pair of integer types below.
  if (stored->type() == value->type()) return *stored != *value;
  // The file reads a number that is not negative as unsigned; putInt gives a signed one.
  if (stored->is_number_unsigned() && value->is_number_integer() && !value->is_number_unsigned()) {
    // A stored 5 read from the file is unsigned and putInt(5) is signed: equal after the cast, so
    // nothing is written. The sign is tested first, because -1 cast to unsigned would equal a
    // stored 2^64 - 1.
    const auto wanted = value->get<int64_t>();
    return wanted < 0 || stored->get<uint64_t>() != static_cast<uint64_t>(wanted);
  }
  return true;
}

// The keys of a change as failures name them: never a value.
template <class Edits>
std::string keyNames(const Edits& edits) {
  std::string names;
  for (const auto& edit : edits) {
    if (!names.empty()) names += ", ";
    names += "\"" + edit.key + "\"";
  }
  return names;
}

// The key whose text cannot be written, for the failure's message.
template <class Edits>
std::string unwritableKey(const Edits& edits) {
  // Dumps each value again on its own, since the failed dump of the whole document does not tell
  // which edit was at fault. Removals carry no text and are passed over.
  for (const auto& edit : edits) {
    try {
      if (edit.value) (void)edit.value->dump();
    } catch (const nlohmann::json::exception&) {
      return edit.key;
    }
  }
  // Reached when each value can be written by itself, for example when a key is what is not UTF-8:
  // the first edit is named then.
  return edits.empty() ? std::string() : edits.front().key;
}

}  // namespace

FileSettingsStore::FileSettingsStore(std::filesystem::path file)
    : FileSettingsStore(std::move(file), WriteFn{}) {}

FileSettingsStore::FileSettingsStore(std::filesystem::path file, WriteFn write)
    : file_(std::move(file), isObject, Durability::kProcess, std::move(write), kSettingsLogTag) {}

std::shared_ptr<FileSettingsStore> FileSettingsStore::shared(const std::filesystem::path& file) {
  return sharedPerFile<FileSettingsStore>(file);
}

// The reference is to values_ itself, which the next reload or change replaces: use it only while
// mutex_ is held. When reload throws, values_ and known_ stay as they were, which
// valuesOrLastKnown builds on.
const nlohmann::json& FileSettingsStore::values(const FileLock* held) const {
  if (auto document = file_.reload(held)) {
    values_ = std::move(*document);
    known_ = true;
  }
  return values_;
}

const nlohmann::json& FileSettingsStore::valuesOrLastKnown() const {
  try {
    return values();
  } catch (const std::system_error& e) {
    // Never the defaults: a user signed in would read as signed out.
    log::Log::w(std::string("cannot read the settings file: ") + e.what(), kSettingsLogTag);
    if (known_) return values_;
    throw SettingsUnreadableException(std::string("settings: cannot read the store: ") + e.what());
  }
}

std::string FileSettingsStore::getString(const std::string& key,
                                         const std::string& defaultValue) const {
  std::lock_guard lock(mutex_);
  // The result is a value of its own, made before the lock is let go, so no reference into values_
  // gets out.
  return SettingsValues::findString(valuesOrLastKnown(), key).value_or(defaultValue);
}

bool FileSettingsStore::getBool(const std::string& key, bool defaultValue) const {
  std::lock_guard lock(mutex_);
  return SettingsValues::findBool(valuesOrLastKnown(), key).value_or(defaultValue);
}

int64_t FileSettingsStore::getInt(const std::string& key, int64_t defaultValue) const {
  std::lock_guard lock(mutex_);
  return SettingsValues::findInt(valuesOrLastKnown(), key).value_or(defaultValue);
}

std::optional<std::string> FileSettingsStore::findString(const std::string& key) const {
  std::lock_guard lock(mutex_);
  return SettingsValues::findString(valuesOrLastKnown(), key);
}

bool FileSettingsStore::contains(const std::string& key) const {
  std::lock_guard lock(mutex_);
  return SettingsValues::contains(valuesOrLastKnown(), key);
}

// Stricter than the getters: it throws when the file cannot be read now, even if earlier values
// are known.
void FileSettingsStore::checkReadable() const {
  std::lock_guard lock(mutex_);
  try {
    values();
  } catch (const std::system_error& e) {
    throw SettingsUnreadableException(std::string("settings: cannot read the store: ") + e.what());
  }
}

void FileSettingsStore::putString(const std::string& key, const std::string& value) {
  // Parentheses, not braces: a braced list could make an array of one element instead of the text.
  change({{key, nlohmann::json(value)}});
}

void FileSettingsStore::putBool(const std::string& key, bool value) {
  change({{key, nlohmann::json(value)}});
}

void FileSettingsStore::putInt(const std::string& key, int64_t value) {
  change({{key, nlohmann::json(value)}});
}

void FileSettingsStore::remove(const std::string& key) { change({{key, std::nullopt}}); }

void FileSettingsStore::changeAll(const std::vector<Change>& changes) {
  std::vector<Edit> edits;
  edits.reserve(changes.size());
  for (const auto& c : changes) {
    std::optional<nlohmann::json> value;
    // The visit turns whichever type the change holds into JSON of that type; a change without a
    // value stays empty and so removes its key.
    if (c.value) value = std::visit([](const auto& v) { return nlohmann::json(v); }, *c.value);
    edits.push_back({c.key, std::move(value)});
  }
  change(edits);
}

void FileSettingsStore::change(const std::vector<Edit>& edits) {
  if (edits.empty()) return;
  std::lock_guard lock(mutex_);
  nlohmann::json next;
  bool replaced = false;
  try {
    replaced = file_.change([&](const FileLock* held) -> std::optional<std::string> {
      const nlohmann::json* current = nullptr;
      try {
        current = &values(held);
      } catch (const std::system_error& e) {
        // Writing now would replace values we could not read.
        throw SettingsUnreadableException("settings: cannot read the store before changing " +
                                          keyNames(edits) + ": " + e.what());
      }
      // Each edit is compared with the stored values, not with the outcome of the edits before it.
      // With 1 stored, a batch setting the key to 2 and then back to 1 is still written, as its
      // first edit differs.
      if (std::none_of(edits.begin(), edits.end(),
                       [&](const Edit& edit) { return changes(*current, edit.key, edit.value); })) {
        return std::nullopt;
      }
      // Edits go to a copy: if the dump or the replacement throws, values_ still holds what was
      // last read or written.
      next = *current;
      for (const auto& edit : edits) {
        if (edit.value) {
          next[edit.key] = *edit.value;
        } else {
          next.erase(edit.key);
        }
      }
      try {
        return next.dump(2);
      } catch (const nlohmann::json::exception&) {
        // The library's message quotes the offending byte; say only what is wrong.
        throw SettingsStoreException("settings: the text stored under \"" + unwritableKey(edits) +
                                     "\" must be UTF-8");
      }
    });
  } catch (const std::system_error& e) {
    throw SettingsStoreException("settings: cannot store " + keyNames(edits) + ": " + e.what());
  }
  if (!replaced) return;
  // Later reads can fall back on the values just written should the file become unreadable.
  values_ = std::move(next);
  known_ = true;
}

}  // namespace qor::platform
