#include "qor/data/core/settings/secure_values.h"

#include "qor/data/core/settings/first_failure.h"
#include "qor/platform/log/log.h"

namespace qor {

SecureValues::SecureValues(std::shared_ptr<platform::SecureStore> secure,
                           std::shared_ptr<platform::SettingsStore> legacy)
    : secure_(std::move(secure)), legacy_(std::move(legacy)) {}

std::string SecureValues::read(const std::string& key) {
  if (auto value = secure_->read(key)) return *value;
  auto legacy = legacy_->findString(key);
  if (!legacy) return "";
  // A secret must not stay in clear text once it has been seen.
  try {
    secure_->write(key, *legacy);
  } catch (const platform::SecureStoreException&) {
    log::Log::w("Could not move the stored value of \"" + key + "\" into the secure store");
    return *legacy;
  }
  dropShadowedLegacy(key);
  return *legacy;
}

void SecureValues::writeAll(const std::vector<std::pair<std::string, std::string>>& values) {
  std::vector<platform::SecureStoreChange> changes;
  changes.reserve(values.size());
  for (const auto& [key, value] : values) changes.push_back({key, value});
  secure_->writeBatch(changes);
  for (const auto& [key, value] : values) dropShadowedLegacy(key);
}

void SecureValues::removeAll(const std::vector<std::string>& keys) {
  // A clear-text copy must never outlast the item hiding it, or the next read would take it for
  // the value (after a logout, the session back). So the first change empties the item of a key
  // that may have a copy (read() stops at an empty item), and a second removes it once the copy is
  // gone. Looking for copies only reads the settings: the secure change still comes before any
  // settings change waits for its lock.
  std::vector<platform::SecureStoreChange> changes;
  std::vector<std::string> hiding;
  changes.reserve(keys.size());
  for (const auto& key : keys) {
    if (mayHaveLegacy(key)) {
      hiding.push_back(key);
      changes.push_back({key, std::string()});
    } else {
      changes.push_back({key, std::nullopt});
    }
  }
  FirstFailure failure;
  bool changed = false;
  failure.attempt([&] {
    secure_->writeBatch(changes);
    changed = true;
  });
  // The clear-text copies are secrets too: each goes even when another removal failed.
  std::vector<platform::SecureStoreChange> uncovered;
  for (const auto& key : hiding) {
    failure.attempt([&] {
      dropLegacy(key);
      uncovered.push_back({key, std::nullopt});
    });
  }
  if (changed && !uncovered.empty()) removeEmptied(uncovered);
  failure.rethrow();
}

bool SecureValues::mayHaveLegacy(const std::string& key) const {
  // Settings that cannot be read answer what they last read; a copy found absent stays so, as
  // none is ever written. Settings that cannot answer may hold one: dropLegacy meets the same
  // failure and reports it.
  try {
    return legacy_->contains(key);
  } catch (...) {
    return true;
  }
}

void SecureValues::removeEmptied(const std::vector<platform::SecureStoreChange>& removals) {
  // The values are gone already: an empty item left holds nothing and reads as no value; it goes
  // at the next change of its key.
  try {
    secure_->writeBatch(removals);
  } catch (const platform::SecureStoreException&) {
    log::Log::w("Could not remove emptied items from the secure store");
  }
}

void SecureValues::dropShadowedLegacy(const std::string& key) {
  // The secure item now hides the clear-text copy, so the change has taken effect; a copy that
  // cannot be removed is only stale, and goes at the next change of the key.
  try {
    dropLegacy(key);
  } catch (const platform::SettingsStoreException&) {
    log::Log::w("Could not remove the clear-text copy of \"" + key + "\" from the settings store");
  }
}

void SecureValues::dropLegacy(const std::string& key) {
  // Only touch the settings store when there is something to remove: each change rewrites it.
  if (legacy_->contains(key)) legacy_->remove(key);
}

}  // namespace qor
