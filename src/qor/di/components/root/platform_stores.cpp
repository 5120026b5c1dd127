/*
 * Resolves the app container from the home folder on each call and derives from it the two stores'
 * files or a lock file path.
 */
#include "qor/di/components/root/platform_stores.h"

#include "qor/platform/app_container.h"
#include "qor/platform/file_secure_store.h"
#include "qor/platform/file_settings_store.h"

namespace qor::di {

std::shared_ptr<platform::SettingsStore> openSettingsStore() {
  return platform::FileSettingsStore::shared(platform::AppContainer::fromHome().settingsFile());
}

std::shared_ptr<platform::SecureStore> openSecureStore() {
  return platform::FileSecureStore::shared(platform::AppContainer::fromHome().secureStoreFile());
}

std::filesystem::path lockFileBesideSecureStore(const char* name) {
  // For a store at /a/b/store and the name "x.lock" this gives /a/b/x.lock.
  return platform::AppContainer::fromHome().secureStoreFile().parent_path() / name;
}

}  // namespace qor::di
