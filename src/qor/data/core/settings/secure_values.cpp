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
  std::vector<platform::SecureStoreChange> changes;
  changes.reserve(keys.size());
  for (const auto& key : keys) changes.push_back({key, std::nullopt});
  // The clear-text copies are secrets too: each goes even when another removal failed.
  FirstFailure failure;
  failure.attempt([&] { secure_->writeBatch(changes); });
  for (const auto& key : keys) failure.attempt([&] { dropLegacy(key); });
  failure.rethrow();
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
