#pragma once

#include <memory>
#include <string>

#include "qor/data/core/settings/secure_values.h"
#include "qor/data/datasources/local/device/device_local_data_source.h"
#include "qor/platform/secure_store.h"
#include "qor/platform/settings_store.h"

namespace qor {

// The key of the device's unique id, in the secure store (and, left by an earlier
// installation, in the settings store).
inline constexpr char KEY_UNIQUE_ID[] = "uniqueId";

// The device-id store. An id that an earlier installation left in the settings store is still
// read, and moved into the secure store when first read. Keeps no copy in memory, so fresh
// instances over the same stores agree. Threads and failures: see DeviceLocalDataSource.
class DeviceLocalDataSourceImpl final : public DeviceLocalDataSource {
 public:
  DeviceLocalDataSourceImpl(std::shared_ptr<platform::SettingsStore> settings,
                            std::shared_ptr<platform::SecureStore> secureStore);

  asio::awaitable<std::string> getUniqueId() override;
  asio::awaitable<void> saveUniqueId(std::string uniqueId) override;

 private:
  SecureValues values_;
};

}  // namespace qor
