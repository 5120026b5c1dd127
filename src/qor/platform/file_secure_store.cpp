#include "qor/platform/file_secure_store.h"

#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "qor/platform/log/log.h"

namespace qor::platform {
namespace {

constexpr const char* kLogTag = "QorSdkSecureStore";

// Failure texts carry the system's reason and the path, never a value.
[[noreturn]] void fail(const std::string& what, const std::system_error& cause) {
  throw SecureStoreException("secure store: " + what + ": " + cause.what());
}

}  // namespace

FileSecureStore::FileSecureStore(std::filesystem::path file)
    : FileSecureStore(std::move(file), WriteFn{}) {}

FileSecureStore::FileSecureStore(std::filesystem::path file, WriteFn write)
    : file_(std::move(file)), writeFn_(std::move(write)) {}

void FileSecureStore::refresh() const {
  try {
    if (loaded_ && stampFile(file_) == stamp_) return;
    FileSnapshot snapshot = readFileSnapshot(file_);
    Items items;
    if (snapshot.contents) {
      const auto json = nlohmann::json::parse(*snapshot.contents, nullptr, false);
      if (json.is_object()) {
        for (const auto& [key, value] : json.items()) {
          if (value.is_string()) items.emplace(key, value.get<std::string>());
        }
      } else {
        log::Log::w("unreadable secure store file, treated as empty: " + file_.string(), kLogTag);
      }
    }
    items_ = std::move(items);
    stamp_ = snapshot.stamp;
    loaded_ = true;
  } catch (const std::system_error& e) {
    fail("cannot read the store", e);
  }
}

std::optional<std::string> FileSecureStore::read(const std::string& key) const {
  std::lock_guard lock(mutex_);
  refresh();
  const auto it = items_.find(key);
  if (it == items_.end()) return std::nullopt;
  return it->second;
}

void FileSecureStore::write(const std::string& key, const std::string& value) {
  apply({SecureStoreChange{key, value}});
}

void FileSecureStore::remove(const std::string& key) {
  apply({SecureStoreChange{key, std::nullopt}});
}

void FileSecureStore::writeBatch(const std::vector<SecureStoreChange>& changes) { apply(changes); }

void FileSecureStore::apply(const std::vector<SecureStoreChange>& changes) {
  std::lock_guard lock(mutex_);
  refresh();
  Items next = items_;
  for (const auto& change : changes) {
    if (change.value) {
      next[change.key] = *change.value;
    } else {
      next.erase(change.key);
    }
  }
  if (next == items_) return;  // nothing to change, e.g. removing a missing item

  std::string contents;
  try {
    contents = nlohmann::json(next).dump();
  } catch (const nlohmann::json::exception&) {
    // The library's message quotes the offending byte; say only what is wrong.
    throw SecureStoreException("secure store: keys and values must be UTF-8 text");
  }
  try {
    ensureDirectory(file_.parent_path().empty() ? "." : file_.parent_path(), kFolderMode);
    stamp_ = writeFileAtomically(file_, contents, kFileMode, writeFn_);
  } catch (const std::system_error& e) {
    fail("cannot store the change", e);
  }
  items_ = std::move(next);
}

}  // namespace qor::platform
