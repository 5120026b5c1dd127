#pragma once

#include <mutex>
#include <nlohmann/json.hpp>

#include "qor/platform/settings_store.h"

namespace qor::platform {

// The settings facade held in memory only, for tests; same type policy as the
// file store. setUnreadable(true) makes it a file store whose file can no
// longer be read: reads answer the values held, while every change and
// checkReadable() throw SettingsUnreadableException, changing nothing.
// Thread-safe.
class InMemorySettingsStore : public SettingsStore {
 public:
  InMemorySettingsStore() = default;

  std::string getString(const std::string& key, const std::string& defaultValue) const override;
  bool getBool(const std::string& key, bool defaultValue) const override;
  int64_t getInt(const std::string& key, int64_t defaultValue) const override;
  std::optional<std::string> findString(const std::string& key) const override;
  bool contains(const std::string& key) const override;
  void checkReadable() const override;

  void putString(const std::string& key, const std::string& value) override;
  void putBool(const std::string& key, bool value) override;
  void putInt(const std::string& key, int64_t value) override;
  void remove(const std::string& key) override;
  void changeAll(const std::vector<Change>& changes) override;

  void setUnreadable(bool unreadable);

 private:
  // Throws, naming `key`, while the store plays unreadable. Caller holds mutex_.
  void requireReadable(const std::string& key) const;

  mutable std::mutex mutex_;
  nlohmann::json values_ = nlohmann::json::object();
  bool unreadable_ = false;
};

}  // namespace qor::platform
