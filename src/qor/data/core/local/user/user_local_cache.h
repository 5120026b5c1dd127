#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "qor/data/core/local/mapper/account_local_mapper.h"
#include "qor/data/core/local/mapper/app_settings_local_mapper.h"
#include "qor/data/core/local/mapper/features_local_mapper.h"
#include "qor/data/core/local/mapper/subscriber_local_mapper.h"
#include "qor/data/core/local/mapper/user_local_mapper.h"
#include "qor/data/core/local/mapper/user_permissions_local_mapper.h"
#include "qor/data/core/local/user/child_profile_staging.h"
#include "qor/db/account_queries.h"
#include "qor/db/app_settings_queries.h"
#include "qor/db/busy_retry.h"
#include "qor/db/features_queries.h"
#include "qor/db/subsidiaries_queries.h"
#include "qor/db/user_permissions_queries.h"
#include "qor/db/user_queries.h"
#include "qor/platform/settings_store.h"
#include "qor/runtime/flow.h"

namespace qor {

// The synchronous core of UserLocalDataSourceImpl: every operation of the user cache as a plain
// call that runs its statements and settings accesses on the calling thread and returns when
// they are done. UserLocalDataSource documents what each operation does and how it fails.
//
// Ownership: keeps shared ownership of everything it is given. Give it query objects that share
// ownership of their database (an aliasing std::shared_ptr, for example
// `std::shared_ptr<db::UserQueries>(database, &database->userQueries())`), so the database
// outlives the store and every stream collected from it.
//
// Threads: the main queue, except the subsidiaries query of subscribeSubsidiaries, which runs
// on the background worker. The staging area is touched on the calling thread only.
//
// Busy: the plain calls run their statements once (each waits at most the driver's short busy
// time-out). The streams' selects, which run when a collection asks for a value, are tried
// again while they fail with db::DatabaseBusyFailure (a connection that cannot open the file
// while another connection holds its exclusive lock, say), for up to `busyRetry.total` each:
// those on the collecting executor on its timers, taking turns under `busyTurn`
// (db::retryReadWhileBusy; null: a turn of this object's own), the subsidiaries' on the worker
// (db::retryOffQueueWhileBusy).
class UserLocalCache {
 public:
  // Settings keys.
  static constexpr char kUserQuestionOptional[] = "userQuestionOptional";
  static constexpr char kUserDashboardId[] = "userDashboardId";
  // Staging keys (ChildProfileStaging's entries), named in failures.
  static constexpr std::string_view kChildUserProfile = "childUserProfile";
  static constexpr std::string_view kChildUserFeatures = "childUserFeatures";
  static constexpr std::string_view kChildUserPermissions = "childUserPermissions";
  static constexpr std::string_view kChildUserDashboardId = "childUserDashboardId";
  static constexpr std::string_view kChildUserQuestionOptional = "childUserQuestionOptional";
  static constexpr std::string_view kChildAppSettings = "childAppSettings";

  UserLocalCache(std::shared_ptr<platform::SettingsStore> settings,
                 std::shared_ptr<db::UserQueries> userQueries,
                 std::shared_ptr<db::AccountQueries> accountQueries,
                 std::shared_ptr<db::UserPermissionsQueries> userPermissionsQueries,
                 std::shared_ptr<db::FeaturesQueries> featuresQueries,
                 UserLocalMapper userLocalMapper,
                 std::shared_ptr<db::AppSettingsQueries> appSettingsQueries,
                 UserPermissionsLocalMapper userPermissionsLocalMapper,
                 FeaturesLocalMapper featuresLocalMapper,
                 AppSettingsLocalMapper appSettingsLocalMapper,
                 std::shared_ptr<db::SubsidiariesQueries> subsidiariesQueries,
                 SubscriberLocalMapper subscriberLocalMapper, AccountLocalMapper accountLocalMapper,
                 std::shared_ptr<ChildProfileStaging> staging,
                 std::shared_ptr<runtime::AsyncMutex> busyTurn = nullptr,
                 db::BusyRetry busyRetry = {});

  UserLocalCache(const UserLocalCache&) = delete;
  UserLocalCache& operator=(const UserLocalCache&) = delete;

  // Single-row tables: delete-then-insert in one transaction; reads of exactly one row.
  void saveUser(const UserData& user);
  void saveAccount(const AccountData& account);
  void savePermissions(const UserPermissionsData& permissions);
  void saveFeatures(const FeaturesData& features);
  void saveAppSettings(const AppSettingsData& appSettings);
  int32_t getUserId() const;
  UserData getUser() const;
  UserPermissionsData getPermissions() const;
  FeaturesData getFeatures() const;
  std::optional<AccountData> findAccount() const;
  AppSettingsData getAppSettings() const;

  void deleteUser();
  void deleteApplicationAccess();
  void deleteFeatures();
  void deleteAppSettings();
  void clearSubsidiaries();
  void deleteSubsidiaries();
  void clearAccount();
  void clearAllTables();
  // saveUser, saveAccount and (when `clearSubsidiaries`) clearSubsidiaries in one transaction.
  void saveProfile(const UserData& user, const AccountData& account, bool clearSubsidiaries);

  void saveSubsidiaries(const std::vector<SubscriberData>& subsidiaries);
  void setCurrentSubscriber(int32_t subscriberId);

  bool isQuestionOptional() const;
  void setUserQuestionOptional(bool isOptional);
  void deleteQuestionOptional();
  int32_t getDashboardId() const;
  void deleteDashboardId();

  runtime::Flow<UserData> subscribeUser() const;
  runtime::Flow<AccountData> subscribeAccount() const;
  runtime::Flow<std::vector<SubscriberData>> subscribeSubsidiaries() const;

  // Child-profile staging.
  void saveChildUserProfile(const UserData& user);
  void saveChildUserPermissions(const UserPermissionsData& permissions);
  void saveChildUserFeatures(const FeaturesData& features);
  void saveChildAppSettings(const AppSettingsData& appSettings);
  void setChildUserQuestionOptional(bool isOptional);
  void setChildProfileDashboardId(int32_t dashboardId);
  UserData getChildUser() const;
  void clearChildProfile();
  void migrationChildDataToAccount();

  // migrationChildDataToAccount in its two steps, so the writes can be tried again alone.
  struct StagedChild {
    UserData profile;
    FeaturesData features;
    UserPermissionsData permissions;
    std::optional<bool> questionOptional;
    std::optional<int32_t> dashboardId;
    std::optional<AppSettingsData> appSettings;
  };
  // Takes the six entries out of the staging area; fails, having written nothing, when a
  // required one is missing.
  StagedChild takeStagedChild();
  // Writes what was taken out: the staged settings values first, in one settings change (a
  // failure writes nothing), then the tables in one transaction. Not the other way round: the
  // settings change may wait for the settings file's lock, which must not happen while the
  // transaction keeps every other writer out of the database. Safe to run again after a busy
  // failure.
  void writeStagedChild(const StagedChild& staged);

 private:
  // The replace steps, without a transaction of their own (callers open one).
  void replaceUser(const UserData& user);
  void replaceFeatures(const FeaturesData& features);
  void replacePermissions(const UserPermissionsData& permissions);
  void replaceAppSettings(const AppSettingsData& appSettings);

  std::shared_ptr<platform::SettingsStore> settings_;
  std::shared_ptr<db::UserQueries> userQueries_;
  std::shared_ptr<db::AccountQueries> accountQueries_;
  std::shared_ptr<db::UserPermissionsQueries> userPermissionsQueries_;
  std::shared_ptr<db::FeaturesQueries> featuresQueries_;
  UserLocalMapper userLocalMapper_;
  std::shared_ptr<db::AppSettingsQueries> appSettingsQueries_;
  UserPermissionsLocalMapper userPermissionsLocalMapper_;
  FeaturesLocalMapper featuresLocalMapper_;
  AppSettingsLocalMapper appSettingsLocalMapper_;
  std::shared_ptr<db::SubsidiariesQueries> subsidiariesQueries_;
  SubscriberLocalMapper subscriberLocalMapper_;
  AccountLocalMapper accountLocalMapper_;
  std::shared_ptr<ChildProfileStaging> staging_;
  std::shared_ptr<runtime::AsyncMutex> busyTurn_;
  db::BusyRetry busyRetry_;
};

}  // namespace qor
