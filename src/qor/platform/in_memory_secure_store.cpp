/*
 * Keeps items in a map, with counts of reads, pending failures and generations beside it, all
 * guarded by one mutex. A write, a removal and a batch each become a list of changes for apply(),
 * the one place where an injected failure is used up. Only apply() and replaceFromOutside() move
 * the generation on.
 */
#include "qor/platform/in_memory_secure_store.h"

#include <utility>

namespace qor::platform {

std::optional<std::string> InMemorySecureStore::read(const std::string& key) const {
  std::lock_guard lock(mutex_);
  // Counted before the lookup, so a miss counts as a read too.
  ++reads_;
  const auto it = items_.find(key);
  if (it == items_.end()) return std::nullopt;
  return it->second;
}

void InMemorySecureStore::write(const std::string& key, const std::string& value) {
  // Takes no lock here: apply() locks mutex_, which is not recursive.
  apply({SecureStoreChange{key, value}});
}

void InMemorySecureStore::remove(const std::string& key) {
  apply({SecureStoreChange{key, std::nullopt}});
}

void InMemorySecureStore::writeBatch(const std::vector<SecureStoreChange>& changes) {
  apply(changes);
}

void InMemorySecureStore::checkWritable() {
  std::lock_guard lock(mutex_);
  if (failuresLeft_ > 0) throw SecureStoreException("secure store: injected write failure");
}

uint64_t InMemorySecureStore::generation() const {
  std::lock_guard lock(mutex_);
  return generation_;
}

void InMemorySecureStore::replaceFromOutside(std::map<std::string, std::string> items) {
  std::lock_guard lock(mutex_);
  items_ = std::move(items);
  ++generation_;
}

int InMemorySecureStore::reads() const {
  std::lock_guard lock(mutex_);
  return reads_;
}

void InMemorySecureStore::failNextWrites(int n) {
  std::lock_guard lock(mutex_);
  failuresLeft_ = n;
}

std::map<std::string, std::string> InMemorySecureStore::snapshot() const {
  std::lock_guard lock(mutex_);
  return items_;
}

// A list counts as one change whatever its length: with failuresLeft_ at 1, a batch of three
// throws once and the next batch goes through. Entries apply in order, so the last one for a key
// wins.
void InMemorySecureStore::apply(const std::vector<SecureStoreChange>& changes) {
  std::lock_guard lock(mutex_);
  if (failuresLeft_ > 0) {
    --failuresLeft_;
    throw SecureStoreException("secure store: injected write failure");
  }
  for (const auto& change : changes) {
    if (change.value) {
      items_[change.key] = *change.value;
    } else {
      items_.erase(change.key);
    }
  }
  // Moves by one per call, even for an empty list or the removal of an absent key.
  ++generation_;
}

}  // namespace qor::platform
