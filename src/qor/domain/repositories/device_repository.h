#pragma once

#include <boost/asio.hpp>
#include <string>

namespace qor {

namespace asio = boost::asio;

// The device's generated unique id. Threads: the main queue. Failures pass unchanged.
class DeviceRepository {
 public:
  virtual ~DeviceRepository() = default;
  DeviceRepository() = default;
  DeviceRepository(const DeviceRepository&) = delete;
  DeviceRepository& operator=(const DeviceRepository&) = delete;

  // "" when none was ever stored.
  virtual asio::awaitable<std::string> getUniqueId() = 0;
  virtual asio::awaitable<void> saveUniqueId(std::string uniqueId) = 0;
};

}  // namespace qor
