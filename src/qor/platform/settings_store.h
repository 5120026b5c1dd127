#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace qor::platform {

// A settings change that could not be stored. The message names the key,
// never the value.
class SettingsStoreException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The key-value settings facade (the platform's user defaults). Each key holds
// a text, a boolean or an integer.
//
// Type policy: a typed read returns the default when the key is missing or
// holds a value of another type (a boolean stored under a key read as text,
// and so on); nothing is converted. findString likewise gives nullopt for a
// non-text value, while contains() is true for a value of any type.
//
// Writes take effect before the call returns; a write that cannot be stored
// throws SettingsStoreException and changes nothing. Reads never throw.
// Implementations are safe to call from any thread; callers use the main one.
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  SettingsStore() = default;
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  virtual std::string getString(const std::string& key, const std::string& defaultValue) const = 0;
  virtual bool getBool(const std::string& key, bool defaultValue) const = 0;
  virtual int64_t getInt(const std::string& key, int64_t defaultValue) const = 0;
  // The stored text, or nullopt when the key is missing or holds no text.
  virtual std::optional<std::string> findString(const std::string& key) const = 0;
  virtual bool contains(const std::string& key) const = 0;

  virtual void putString(const std::string& key, const std::string& value) = 0;
  virtual void putBool(const std::string& key, bool value) = 0;
  virtual void putInt(const std::string& key, int64_t value) = 0;
  // Removing a missing key is no failure.
  virtual void remove(const std::string& key) = 0;

  // One change of several keys: a reader, in this process or another, finds all of them made or
  // none; a failure makes none. A change without a value removes its key.
  struct Change {
    std::string key;
    std::optional<std::variant<std::string, bool, int64_t>> value;
  };
  virtual void changeAll(const std::vector<Change>& changes) = 0;
};

}  // namespace qor::platform
