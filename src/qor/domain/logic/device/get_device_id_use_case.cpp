/*
 * Looks for the device id in a fixed order: platform, store, newly generated.
 */
#include "qor/domain/logic/device/get_device_id_use_case.h"

#include <utility>

namespace qor {

GetDeviceIdUseCase::GetDeviceIdUseCase(std::shared_ptr<const DeviceProvider> deviceProvider,
                                       std::shared_ptr<DeviceRepository> deviceRepository,
                                       std::shared_ptr<DeviceIdLock> lock)
    : deviceProvider_(std::move(deviceProvider)),
      deviceRepository_(std::move(deviceRepository)),
      lock_(std::move(lock)) {}

asio::awaitable<std::string> GetDeviceIdUseCase::execute(NoParams) {
  auto platformId = deviceProvider_->deviceId();
  // A platform id needs neither the lock nor the store, and takes precedence over an id stored
  // earlier.
  if (!platformId.empty()) co_return platformId;

  // Read and generate under the lock, so a second caller finds the first one's stored id.
  auto guard = co_await lock_->lock();
  auto storedId = co_await deviceRepository_->getUniqueId();
  if (!storedId.empty()) co_return storedId;
  auto generatedId = deviceProvider_->uniqueId();
  // Saved before it is returned: if the write throws, no caller receives an id that later calls
  // would not find.
  co_await deviceRepository_->saveUniqueId(generatedId);
  co_return generatedId;
}

}  // namespace qor
