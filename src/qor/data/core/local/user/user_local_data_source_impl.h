#pragma once

#include <memory>

#include "qor/data/core/local/user/user_local_cache.h"
#include "qor/data/datasources/local/user/user_local_data_source.h"
#include "qor/db/busy_retry.h"

namespace qor {

// The user cache over the database's query objects, the settings store and the child-profile
// staging area. One instance for the life of the process, shared by the repositories.
//
// Each asynchronous operation runs its synchronous counterpart of UserLocalCache when awaited
// and completes without suspending, except that a statement meeting another connection's lock
// on the database (another process writing, or closing the file as its last connection) is
// tried again on a timer of the caller's executor (`busyRetry`), so the main queue runs on
// meanwhile; after `busyRetry.total` the operation fails with db::DatabaseBusyFailure. Writes
// and reads from the database (the one-row reads and the streams' selects) alike. Such
// statements take turns under `busyTurn`, the connection's (QorSdkDatabase::busyTurn; null: one
// of this object's own): while one retries, the writes wait without trying (db::retryWhileBusy);
// a read tries once first, since another connection's write lock does not hold it back
// (db::retryReadWhileBusy). cache() offers the same operations as plain calls, which wait at
// most one short busy time-out and take no turn.
// Construction stores its arguments and touches neither the database nor the settings.
// Ownership, threads and failures: see UserLocalCache and UserLocalDataSource.
class UserLocalDataSourceImpl final : public UserLocalDataSource {
 public:
  static constexpr const char* kUserQuestionOptional = UserLocalCache::kUserQuestionOptional;
  static constexpr const char* kUserDashboardId = UserLocalCache::kUserDashboardId;
  static constexpr std::string_view kChildUserProfile = UserLocalCache::kChildUserProfile;
  static constexpr std::string_view kChildUserFeatures = UserLocalCache::kChildUserFeatures;
  static constexpr std::string_view kChildUserPermissions = UserLocalCache::kChildUserPermissions;
  static constexpr std::string_view kChildUserDashboardId = UserLocalCache::kChildUserDashboardId;
  static constexpr std::string_view kChildUserQuestionOptional =
      UserLocalCache::kChildUserQuestionOptional;
  static constexpr std::string_view kChildAppSettings = UserLocalCache::kChildAppSettings;

  UserLocalDataSourceImpl(
      std::shared_ptr<platform::SettingsStore> settings,
      std::shared_ptr<db::UserQueries> userQueries,
      std::shared_ptr<db::AccountQueries> accountQueries,
      std::shared_ptr<db::UserPermissionsQueries> userPermissionsQueries,
      std::shared_ptr<db::FeaturesQueries> featuresQueries, UserLocalMapper userLocalMapper,
      std::shared_ptr<db::AppSettingsQueries> appSettingsQueries,
      UserPermissionsLocalMapper userPermissionsLocalMapper,
      FeaturesLocalMapper featuresLocalMapper, AppSettingsLocalMapper appSettingsLocalMapper,
      std::shared_ptr<db::SubsidiariesQueries> subsidiariesQueries,
      SubscriberLocalMapper subscriberLocalMapper, AccountLocalMapper accountLocalMapper,
      std::shared_ptr<ChildProfileStaging> staging,
      std::shared_ptr<runtime::AsyncMutex> busyTurn = nullptr, db::BusyRetry busyRetry = {});

  UserLocalCache& cache() { return cache_; }

  asio::awaitable<void> clearAccount() override;
  asio::awaitable<void> deleteUser() override;
  asio::awaitable<UserPermissionsData> getPermissions() override;
  asio::awaitable<void> deleteFeatures() override;
  asio::awaitable<void> savePermissions(UserPermissionsData permissions) override;
  asio::awaitable<void> setCurrentSubscriber(int32_t subscriberId) override;
  runtime::Flow<std::vector<SubscriberData>> subscribeSubsidiaries() override;
  asio::awaitable<void> migrationChildDataToAccount() override;
  asio::awaitable<void> setChildProfileDashboardId(int32_t dashboardId) override;
  asio::awaitable<void> deleteAppSettings() override;
  asio::awaitable<void> setUserQuestionOptional(bool isOptional) override;
  asio::awaitable<void> deleteDashboardId() override;
  asio::awaitable<void> saveChildUserPermissions(UserPermissionsData permissions) override;
  asio::awaitable<void> deleteApplicationAccess() override;
  runtime::Flow<AccountData> subscribeAccount() override;
  asio::awaitable<void> saveChildUserFeatures(FeaturesData features) override;
  asio::awaitable<void> saveSubsidiaries(std::vector<SubscriberData> subsidiaries) override;
  runtime::Flow<UserData> subscribeUser() override;
  asio::awaitable<UserData> getUser() override;
  asio::awaitable<void> saveUser(UserData user) override;
  asio::awaitable<int32_t> getDashboardId() override;
  asio::awaitable<void> saveAppSettings(AppSettingsData appSettings) override;
  asio::awaitable<void> clearSubsidiaries() override;
  asio::awaitable<void> saveChildUserProfile(UserData user) override;
  asio::awaitable<void> setChildUserQuestionOptional(bool isOptional) override;
  asio::awaitable<void> deleteQuestionOptional() override;
  asio::awaitable<void> saveAccount(AccountData account) override;
  asio::awaitable<AppSettingsData> getAppSettings() override;
  asio::awaitable<UserData> getChildUser() override;
  asio::awaitable<void> clearChildProfile() override;
  asio::awaitable<int32_t> getUserId() override;
  asio::awaitable<void> saveFeatures(FeaturesData featuresData) override;
  asio::awaitable<FeaturesData> getFeatures() override;
  asio::awaitable<std::optional<AccountData>> findAccount() override;
  asio::awaitable<void> deleteSubsidiaries() override;
  asio::awaitable<void> saveChildAppSettings(AppSettingsData appSettings) override;
  asio::awaitable<bool> isQuestionOptional() override;
  asio::awaitable<void> clearAllTables() override;
  asio::awaitable<void> saveProfile(UserData user, AccountData account,
                                    bool clearSubsidiaries) override;

 private:
  // A write of the cache, retried while the database is busy.
  template <class F>
  asio::awaitable<void> write(F work);
  // A read of the cache from the database, retried while the database is busy.
  template <class F>
  asio::awaitable<std::invoke_result_t<F&>> read(F work);

  // Before the cache, which shares them for its streams.
  std::shared_ptr<runtime::AsyncMutex> busyTurn_;
  db::BusyRetry busyRetry_;
  UserLocalCache cache_;
};

}  // namespace qor
