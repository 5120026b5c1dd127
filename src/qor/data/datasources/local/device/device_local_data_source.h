#pragma once

#include <boost/asio.hpp>
#include <string>

namespace qor {

namespace asio = boost::asio;

// The device's generated unique id, kept across launches and logouts. The id is a credential
// (the client-identity sign-in sends it as user name and password), so it lives in the secure
// store.
//
// Threads: the main queue; both operations complete when awaited, without suspending.
class DeviceLocalDataSource {
 public:
  virtual ~DeviceLocalDataSource() = default;
  DeviceLocalDataSource() = default;
  DeviceLocalDataSource(const DeviceLocalDataSource&) = delete;
  DeviceLocalDataSource& operator=(const DeviceLocalDataSource&) = delete;

  // The stored id; the empty text when none is stored. Fails only when the secure store cannot
  // be read (platform::SecureStoreException).
  virtual asio::awaitable<std::string> getUniqueId() = 0;
  // Stores the id, replacing any earlier one (the empty text too). A failed secure-store write
  // fails the call (platform::SecureStoreException) and keeps the earlier id.
  virtual asio::awaitable<void> saveUniqueId(std::string uniqueId) = 0;
};

}  // namespace qor
