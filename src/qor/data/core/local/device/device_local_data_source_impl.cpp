/*
 * Reads and writes the device's unique id through a single SecureValues built over both stores.
 */
#include "qor/data/core/local/device/device_local_data_source_impl.h"

#include <utility>

namespace qor {

// SecureValues takes the secure store first, the reverse of the parameter order here.
DeviceLocalDataSourceImpl::DeviceLocalDataSourceImpl(
    std::shared_ptr<platform::SettingsStore> settings,
    std::shared_ptr<platform::SecureStore> secureStore)
    : values_(std::move(secureStore), std::move(settings)) {}

asio::awaitable<std::string> DeviceLocalDataSourceImpl::getUniqueId() {
  co_return values_.read(KEY_UNIQUE_ID);
}

asio::awaitable<void> DeviceLocalDataSourceImpl::saveUniqueId(std::string uniqueId) {
  values_.writeAll({{KEY_UNIQUE_ID, std::move(uniqueId)}});
  co_return;
}

}  // namespace qor
