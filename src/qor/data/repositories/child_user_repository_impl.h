#pragma once

#include <memory>

#include "qor/data/datasources/local/user/user_local_data_source.h"
#include "qor/data/datasources/remote/user_remote_data_source.h"
#include "qor/data/mapper/user_settings_mapper.h"
#include "qor/domain/repositories/child_user_repository.h"

namespace qor {

// ChildUserRepository over the user requests and the staging area of the user cache. Each load
// is one request whose answer, unchanged, replaces one staging entry; nothing reaches the tables
// before finishLoadProfile(). Holds only its constructor arguments; one instance for the
// process. Loads of one wave may overlap: each writes its own entry once its answer is in.
// Threads and failures: see ChildUserRepository.
class ChildUserRepositoryImpl final : public ChildUserRepository {
 public:
  ChildUserRepositoryImpl(std::shared_ptr<UserLocalDataSource> userLocalDataSource,
                          std::shared_ptr<UserRemoteDataSource> userRemoteDataSource,
                          std::shared_ptr<const UserSettingsMapper> userSettingsMapper);

  asio::awaitable<void> finishLoadProfile() override;
  asio::awaitable<UserSettings> getUserSettings() override;
  asio::awaitable<void> loadProfileQuestionOptional(int32_t setupId) override;
  asio::awaitable<void> loadProfilePermissions() override;
  asio::awaitable<void> loadProfile() override;
  asio::awaitable<void> loadProfileDashboardSettings(int32_t subscriberId,
                                                     int32_t setupId) override;
  asio::awaitable<void> loadProfileFeatures() override;
  asio::awaitable<void> loadAppSettings(int32_t setupId) override;
  asio::awaitable<void> clearStagedProfile() override;

 private:
  std::shared_ptr<UserLocalDataSource> local_;
  std::shared_ptr<UserRemoteDataSource> remote_;
  std::shared_ptr<const UserSettingsMapper> userSettingsMapper_;
};

}  // namespace qor
