#pragma once

#include <boost/asio.hpp>
#include <memory>
#include <string>

#include "qor/domain/common/use_case.h"
#include "qor/domain/device/device_provider.h"
#include "qor/domain/logic/device/device_id_lock.h"
#include "qor/domain/repositories/device_repository.h"

namespace qor {

// The id by which this device identifies itself to the service (the SSO client identifier, the
// client-identity sign-in's user name and password): the platform's device id, else an id
// generated once and kept in the store. The platform's id is never stored; the generated one
// survives logout and failed sign-ins.
//
// Holds only its constructor arguments; `lock` is shared by every instance of the process.
// Threads: the main queue. Failures: a failed store read or write propagates; no id is returned.
class GetDeviceIdUseCase final : public UseCase<NoParams, std::string> {
 public:
  GetDeviceIdUseCase(std::shared_ptr<const DeviceProvider> deviceProvider,
                     std::shared_ptr<DeviceRepository> deviceRepository,
                     std::shared_ptr<DeviceIdLock> lock);

  asio::awaitable<std::string> execute(NoParams params) override;

 private:
  std::shared_ptr<const DeviceProvider> deviceProvider_;
  std::shared_ptr<DeviceRepository> deviceRepository_;
  std::shared_ptr<DeviceIdLock> lock_;
};

}  // namespace qor
