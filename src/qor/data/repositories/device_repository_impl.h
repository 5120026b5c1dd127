#pragma once

#include <memory>

#include "qor/data/datasources/local/device/device_local_data_source.h"
#include "qor/domain/repositories/device_repository.h"

namespace qor {

// DeviceRepository over the device-id store; adds nothing to it. A new instance per
// authentication API object. Threads and failures: see DeviceRepository.
class DeviceRepositoryImpl final : public DeviceRepository {
 public:
  explicit DeviceRepositoryImpl(std::shared_ptr<DeviceLocalDataSource> deviceLocalDataSource);

  asio::awaitable<std::string> getUniqueId() override;
  asio::awaitable<void> saveUniqueId(std::string uniqueId) override;

 private:
  std::shared_ptr<DeviceLocalDataSource> local_;
};

}  // namespace qor
