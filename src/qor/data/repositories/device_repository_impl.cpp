/*
 * Forwards reads and writes of the device id to the local store, keeping no copy of its own.
 */
#include "qor/data/repositories/device_repository_impl.h"

#include <utility>

namespace qor {

DeviceRepositoryImpl::DeviceRepositoryImpl(
    std::shared_ptr<DeviceLocalDataSource> deviceLocalDataSource)
    : local_(std::move(deviceLocalDataSource)) {}

asio::awaitable<std::string> DeviceRepositoryImpl::getUniqueId() {
  co_return co_await local_->getUniqueId();
}

// Taken by value so that the coroutine owns the string across suspension, whatever happens to the
// caller's.
asio::awaitable<void> DeviceRepositoryImpl::saveUniqueId(std::string uniqueId) {
  co_await local_->saveUniqueId(std::move(uniqueId));
}

}  // namespace qor
