#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "qor/platform/secure_store.h"
#include "qor/platform/settings_store.h"

namespace qor {

// Text values kept in the secure store, one item per key, together with the clear-text copies
// that an earlier installation left in the settings store under the same keys. Legacy copies
// are only ever moved out of the settings store, never written to it.
//
// Threads: the caller's (the main queue). Failures: the stores' own (SecureStoreException,
// SettingsStoreException); values never appear in a failure or a log line.
class SecureValues {
 public:
  SecureValues(std::shared_ptr<platform::SecureStore> secure,
               std::shared_ptr<platform::SettingsStore> legacy);

  // The secure item's text (an item holding "" counts). Else a legacy copy, which is moved into
  // the secure store first: its settings entry is removed only once the secure write succeeded;
  // when that write fails, the value is still returned and the move is tried again on the next
  // read. Else "". A legacy copy that cannot be removed after the move stays (see writeAll).
  std::string read(const std::string& key);

  // Stores every value in one atomic change of the secure store, in the given order (all or
  // nothing), then removes their legacy copies. Once the secure change is made the call
  // succeeds: a legacy copy that cannot be removed is hidden by its secure item, is logged
  // (key only) and removed at the next change of that key.
  void writeAll(const std::vector<std::pair<std::string, std::string>>& values);

  // Removes the values in one atomic change of the secure store, then their legacy copies. A key
  // whose copy is there, or cannot be told absent (settings that cannot be read and were never
  // read), keeps its item, emptied by that change: it hides the copy, as read() answers "" and
  // never brings the copy back. A second change removes the item once the copy is gone; when that
  // one fails, the empty item stays (logged) until the next change of the key. Every removal is
  // tried even when another failed; then the first failure is thrown: SecureStoreException when
  // the values are still there; SettingsStoreException for a legacy copy left behind (a secret in
  // clear text), the values gone all the same.
  void removeAll(const std::vector<std::string>& keys);

 private:
  // Whether the settings may hold a legacy copy of `key`; never throws.
  bool mayHaveLegacy(const std::string& key) const;
  void removeEmptied(const std::vector<platform::SecureStoreChange>& removals);
  void dropLegacy(const std::string& key);
  void dropShadowedLegacy(const std::string& key);

  std::shared_ptr<platform::SecureStore> secure_;
  std::shared_ptr<platform::SettingsStore> legacy_;
};

}  // namespace qor
