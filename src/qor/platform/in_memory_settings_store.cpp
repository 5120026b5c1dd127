/*
 * Holds the settings as one JSON object, guarded by a mutex together with the flag that plays an
 * unreadable file. Lookups go through SettingsValues and ignore that flag. Changes take the lock
 * first and then call requireReadable() before they touch the object, so a refused change leaves
 * it as it was.
 */
#include "qor/platform/in_memory_settings_store.h"

#include "qor/platform/settings_values.h"

namespace qor::platform {

std::string InMemorySettingsStore::getString(const std::string& key,
                                             const std::string& defaultValue) const {
  std::lock_guard lock(mutex_);
  return SettingsValues::findString(values_, key).value_or(defaultValue);
}

bool InMemorySettingsStore::getBool(const std::string& key, bool defaultValue) const {
  std::lock_guard lock(mutex_);
  // value_or tests whether a value was found, not whether it is true: a stored false is answered
  // even when the default is true.
  return SettingsValues::findBool(values_, key).value_or(defaultValue);
}

int64_t InMemorySettingsStore::getInt(const std::string& key, int64_t defaultValue) const {
  std::lock_guard lock(mutex_);
  return SettingsValues::findInt(values_, key).value_or(defaultValue);
}

std::optional<std::string> InMemorySettingsStore::findString(const std::string& key) const {
  std::lock_guard lock(mutex_);
  return SettingsValues::findString(values_, key);
}

bool InMemorySettingsStore::contains(const std::string& key) const {
  std::lock_guard lock(mutex_);
  return SettingsValues::contains(values_, key);
}

void InMemorySettingsStore::checkReadable() const {
  std::lock_guard lock(mutex_);
  if (unreadable_) throw SettingsUnreadableException("settings: cannot read the store");
}

void InMemorySettingsStore::putString(const std::string& key, const std::string& value) {
  std::lock_guard lock(mutex_);
  requireReadable(key);
  // Replaces whatever the key held, its type included: a key that held a number holds a string
  // afterwards.
  values_[key] = value;
}

void InMemorySettingsStore::putBool(const std::string& key, bool value) {
  std::lock_guard lock(mutex_);
  requireReadable(key);
  values_[key] = value;
}

void InMemorySettingsStore::putInt(const std::string& key, int64_t value) {
  std::lock_guard lock(mutex_);
  requireReadable(key);
  values_[key] = value;
}

void InMemorySettingsStore::remove(const std::string& key) {
  std::lock_guard lock(mutex_);
  requireReadable(key);
  // Erasing an absent key from a JSON object does nothing.
  values_.erase(key);
}

void InMemorySettingsStore::changeAll(const std::vector<Change>& changes) {
  std::lock_guard lock(mutex_);
  // One check covers the whole list, since the flag cannot change while mutex_ is held. An empty
  // list has no first key to name and changes nothing, so it passes even while unreadable.
  if (!changes.empty()) requireReadable(changes.front().key);
  for (const auto& change : changes) {
    if (change.value) {
      // The visit assigns the alternative held in its own type, so the JSON value gets the type
      // the matching put call would give it.
      std::visit([&](const auto& value) { values_[change.key] = value; }, *change.value);
    } else {
      values_.erase(change.key);
    }
  }
}

void InMemorySettingsStore::setUnreadable(bool unreadable) {
  std::lock_guard lock(mutex_);
  unreadable_ = unreadable;
}

void InMemorySettingsStore::requireReadable(const std::string& key) const {
  if (unreadable_) {
    throw SettingsUnreadableException("settings: cannot read the store before changing \"" + key +
                                      "\"");
  }
}

}  // namespace qor::platform
