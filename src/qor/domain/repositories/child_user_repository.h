#pragma once

#include <boost/asio.hpp>
#include <cstdint>

#include "qor/domain/logic/user/model/user_settings.h"

namespace qor {

namespace asio = boost::asio;

// Loads a child subscriber's profile into the staging area of the user cache, then moves it into
// the tables in one step.
// Threads: the main queue. Failures pass unchanged; a failed load leaves its entry as it was.
class ChildUserRepository {
 public:
  virtual ~ChildUserRepository() = default;
  ChildUserRepository() = default;
  ChildUserRepository(const ChildUserRepository&) = delete;
  ChildUserRepository& operator=(const ChildUserRepository&) = delete;

  virtual asio::awaitable<void> finishLoadProfile() = 0;
  // The settings of the staged profile; fails when none is staged.
  virtual asio::awaitable<UserSettings> getUserSettings() = 0;
  virtual asio::awaitable<void> loadProfileQuestionOptional(int32_t setupId) = 0;
  virtual asio::awaitable<void> loadProfilePermissions() = 0;
  virtual asio::awaitable<void> loadProfile() = 0;
  virtual asio::awaitable<void> loadProfileDashboardSettings(int32_t subscriberId,
                                                             int32_t setupId) = 0;
  virtual asio::awaitable<void> loadProfileFeatures() = 0;
  virtual asio::awaitable<void> loadAppSettings(int32_t setupId) = 0;
  // Empties the staging area, so entries left by an earlier failed switch never reach the
  // tables with the next one.
  virtual asio::awaitable<void> clearStagedProfile() = 0;
};

}  // namespace qor
