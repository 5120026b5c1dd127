#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace qor::platform {

// A settings change that could not be stored, or settings that could not be
// read. The message names the key or the file, never a value.
class SettingsStoreException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The settings exist but could not be read: a read with no earlier values to
// answer from, or a change that would have written over values it could not
// read. Nothing was changed. A caller about to act on what the settings say
// (a wipe of a user who reads as signed out) must stop here, not go on.
class SettingsUnreadableException : public SettingsStoreException {
 public:
  using SettingsStoreException::SettingsStoreException;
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
// throws SettingsStoreException and changes nothing. Settings that do not
// exist read as empty. Settings that exist but cannot be read are never taken
// for empty ones: a read answers the values last read, and throws
// SettingsUnreadableException when there are none; a change throws it too.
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
  // Throws SettingsUnreadableException (naming the file) when the settings exist but cannot be
  // read now, also where the reads above would answer values read before; otherwise nothing.
  // For a caller about to act on what the settings say. Changes nothing, waits for no lock.
  virtual void checkReadable() const = 0;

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
