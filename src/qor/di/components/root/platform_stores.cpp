#include "qor/di/components/root/platform_stores.h"

#include "qor/platform/app_container.h"
#include "qor/platform/file_secure_store.h"
#include "qor/platform/file_settings_store.h"

namespace qor::di {

std::shared_ptr<platform::SettingsStore> openSettingsStore() {
  return std::make_shared<platform::FileSettingsStore>(
      platform::AppContainer::fromHome().settingsFile());
}

std::shared_ptr<platform::SecureStore> openSecureStore() {
  return std::make_shared<platform::FileSecureStore>(
      platform::AppContainer::fromHome().secureStoreFile());
}

}  // namespace qor::di
