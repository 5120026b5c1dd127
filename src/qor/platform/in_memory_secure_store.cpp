#include "qor/platform/in_memory_secure_store.h"

namespace qor::platform {

std::optional<std::string> InMemorySecureStore::read(const std::string& key) const {
  std::lock_guard lock(mutex_);
  const auto it = items_.find(key);
  if (it == items_.end()) return std::nullopt;
  return it->second;
}

void InMemorySecureStore::write(const std::string& key, const std::string& value) {
  apply({SecureStoreChange{key, value}});
}

void InMemorySecureStore::remove(const std::string& key) {
  apply({SecureStoreChange{key, std::nullopt}});
}

void InMemorySecureStore::writeBatch(const std::vector<SecureStoreChange>& changes) {
  apply(changes);
}

void InMemorySecureStore::failNextWrites(int n) {
  std::lock_guard lock(mutex_);
  failuresLeft_ = n;
}

std::map<std::string, std::string> InMemorySecureStore::snapshot() const {
  std::lock_guard lock(mutex_);
  return items_;
}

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
}

}  // namespace qor::platform
