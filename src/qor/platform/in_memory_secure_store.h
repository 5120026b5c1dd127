#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "qor/platform/secure_store.h"

namespace qor::platform {

// The secure store held in memory only, for tests. failNextWrites(n) makes the
// next n changes (write, remove or batch) throw SecureStoreException without
// changing anything; while one is due, checkWritable() throws too (a check is
// no change: it uses none up). Thread-safe.
class InMemorySecureStore : public SecureStore {
 public:
  InMemorySecureStore() = default;

  std::optional<std::string> read(const std::string& key) const override;
  void write(const std::string& key, const std::string& value) override;
  void remove(const std::string& key) override;
  void writeBatch(const std::vector<SecureStoreChange>& changes) override;
  void checkWritable() override;
  uint64_t generation() const override;

  void failNextWrites(int n);
  // Every item, for assertions.
  std::map<std::string, std::string> snapshot() const;
  // Replaces every item without going through a change, the way another process or a person
  // editing the store's file would; the generation moves on all the same.
  void replaceFromOutside(std::map<std::string, std::string> items);
  // How many read() calls were made.
  int reads() const;

 private:
  void apply(const std::vector<SecureStoreChange>& changes);

  mutable std::mutex mutex_;
  std::map<std::string, std::string> items_;
  mutable int reads_ = 0;
  int failuresLeft_ = 0;
  uint64_t generation_ = 0;
};

}  // namespace qor::platform
