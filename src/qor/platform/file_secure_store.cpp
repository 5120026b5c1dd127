/*
 * Keeps texts by key in one JSON file, with a copy in items_ that reads and changes bring up to
 * date before they use it. Writes, removals and batches all go through apply, which works out the
 * new items inside the callback of file_.change and moves them into items_ only once the file was
 * replaced. mutex_ guards the copy and generation_, and system errors leave as
 * SecureStoreException.
 */
#include "qor/platform/file_secure_store.h"

#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "qor/platform/shared_per_file.h"

namespace qor::platform {
namespace {

constexpr const char* kSecureLogTag = "QorSdkSecureStore";

// Failure texts carry the system's reason and the path, never a value.
[[noreturn]] void fail(const std::string& what, const std::system_error& cause) {
  throw SecureStoreException("secure store: " + what + ": " + cause.what());
}

// Only what this store writes: an object of texts. Anything else would lose values when
// written back.
bool isObjectOfTexts(const nlohmann::json& document) {
  if (!document.is_object()) return false;
  for (const auto& value : document) {
    if (!value.is_string()) return false;
  }
  return true;
}

}  // namespace

FileSecureStore::FileSecureStore(std::filesystem::path file)
    : FileSecureStore(std::move(file), WriteFn{}) {}

FileSecureStore::FileSecureStore(std::filesystem::path file, WriteFn write)
    : file_(std::move(file), isObjectOfTexts, Durability::kSyncedData, std::move(write),
            kSecureLogTag) {}

std::shared_ptr<FileSecureStore> FileSecureStore::shared(const std::filesystem::path& file) {
  return sharedPerFile<FileSecureStore>(file);
}

// Const, yet it may replace items_, so readers need the mutex as much as writers do. The new items
// are built aside and moved in last: a throw on the way leaves the old view and its generation.
void FileSecureStore::refresh(const FileLock* held) const {
  try {
    auto document = file_.reload(held);
    if (!document) return;
    Items items;
    for (const auto& [key, value] : document->items()) items.emplace(key, value.get<std::string>());
    items_ = std::move(items);
    ++generation_;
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

// A failed refresh counts as a new view: 4, then 5, then 6 while the file stays unreadable, so a
// caller comparing numbers does not take its old value for current.
uint64_t FileSecureStore::generation() const {
  std::lock_guard lock(mutex_);
  try {
    refresh();
  } catch (const SecureStoreException&) {
    // The next read meets the failure.
    return ++generation_;
  }
  return generation_;
}

void FileSecureStore::write(const std::string& key, const std::string& value) {
  apply({SecureStoreChange{key, value}});
}

void FileSecureStore::remove(const std::string& key) {
  apply({SecureStoreChange{key, std::nullopt}});
}

void FileSecureStore::writeBatch(const std::vector<SecureStoreChange>& changes) { apply(changes); }

void FileSecureStore::checkWritable() {
  std::lock_guard lock(mutex_);
  try {
    file_.checkWritable();
  } catch (const std::system_error& e) {
    fail("cannot take a change", e);
  }
}

FileSecureStore::Items FileSecureStore::changed(
    const std::vector<SecureStoreChange>& changes) const {
  Items next = items_;
  // In the order given, so the last change of a key wins: setting a key and then removing it
  // leaves it out.
  for (const auto& change : changes) {
    if (change.value) {
      next[change.key] = *change.value;
    } else {
      next.erase(change.key);
    }
  }
  return next;
}

void FileSecureStore::apply(const std::vector<SecureStoreChange>& changes) {
  std::lock_guard lock(mutex_);
  Items next;
  bool replaced = false;
  try {
    // Runs under mutex_, which does not nest: call refresh here, not read() or generation(). Each
    // run computes next afresh, so nothing of an earlier run stays in it.
    replaced = file_.change([&](const FileLock* held) -> std::optional<std::string> {
      refresh(held);
      next = changed(changes);
      if (next == items_) return std::nullopt;
      try {
        return nlohmann::json(next).dump();
      } catch (const nlohmann::json::exception&) {
        // The library's message quotes the offending byte; say only what is wrong.
        throw SecureStoreException("secure store: keys and values must be UTF-8 text");
      }
    });
  } catch (const std::system_error& e) {
    fail("cannot store the change", e);
  }
  if (!replaced) return;
  items_ = std::move(next);
  ++generation_;
}

}  // namespace qor::platform
