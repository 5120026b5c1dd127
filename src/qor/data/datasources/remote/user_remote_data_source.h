#pragma once

#include <boost/asio.hpp>
#include <cstdint>
#include <vector>

#include "qor/data/model/user/app_settings_data.h"
#include "qor/data/model/user/features_data.h"
#include "qor/data/model/user/subscriber_data.h"
#include "qor/data/model/user/user_data.h"
#include "qor/data/model/user/user_permissions_data.h"

namespace qor {

namespace asio = boost::asio;

// The signed-in user's data on the service. Each call sends one GET through the shared HTTP
// client (which signs it) and returns a data model with every absent value defaulted. Reads and
// writes no cache.
//
// Threads: call on the main queue; completes there. Calls may overlap freely.
// Failures: as AuthRemoteDataSource; a 2xx body lacking a required key fails with the JSON
// reader's failure naming the key.
class UserRemoteDataSource {
 public:
  virtual ~UserRemoteDataSource() = default;
  UserRemoteDataSource() = default;
  UserRemoteDataSource(const UserRemoteDataSource&) = delete;
  UserRemoteDataSource& operator=(const UserRemoteDataSource&) = delete;

  virtual asio::awaitable<UserPermissionsData> getUserPermissions() = 0;
  virtual asio::awaitable<std::vector<SubscriberData>> getSubsidiaries() = 0;
  virtual asio::awaitable<AppSettingsData> getAppSettings(int32_t setupId) = 0;
  virtual asio::awaitable<bool> isAnsweringCustomQuestionOptional(int32_t setupId) = 0;
  virtual asio::awaitable<int32_t> getDashboardId(int32_t subscriberId, int32_t setupId) = 0;
  virtual asio::awaitable<FeaturesData> getFeatures() = 0;
  virtual asio::awaitable<UserData> getProfile() = 0;
};

}  // namespace qor
