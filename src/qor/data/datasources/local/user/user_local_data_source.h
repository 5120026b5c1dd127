#pragma once

#include <boost/asio.hpp>
#include <cstdint>
#include <optional>
#include <vector>

#include "qor/data/model/user/account_data.h"
#include "qor/data/model/user/app_settings_data.h"
#include "qor/data/model/user/features_data.h"
#include "qor/data/model/user/subscriber_data.h"
#include "qor/data/model/user/user_data.h"
#include "qor/data/model/user/user_permissions_data.h"
#include "qor/runtime/flow.h"

namespace qor {

namespace asio = boost::asio;

// The cache of the signed-in user's profile on the device: the profile, account, permissions,
// features, application settings and subsidiaries in the database, the question-optional flag
// and dashboard id in the settings store, and the staging area of a child subscriber's profile.
//
// Threads: call everything on the main queue. The asynchronous operations run their statements
// when awaited and never suspend. The streams are cold: nothing runs until they are collected.
//
// Failures: a read of exactly one row fails with db::ResultSetFailure on an empty table; the
// database's failures (db::SqlFailure, for example an unreadable or corrupt file) and the
// settings store's write failures reach the caller unchanged, after any open transaction was
// rolled back. Nothing is caught, logged or retried here.
class UserLocalDataSource {
 public:
  virtual ~UserLocalDataSource() = default;
  UserLocalDataSource() = default;
  UserLocalDataSource(const UserLocalDataSource&) = delete;
  UserLocalDataSource& operator=(const UserLocalDataSource&) = delete;

  // Empties the child-profile staging area, then deletes the account row.
  virtual asio::awaitable<void> clearAccount() = 0;
  virtual asio::awaitable<void> deleteUser() = 0;
  // The one permissions row; fails when none is cached.
  virtual asio::awaitable<UserPermissionsData> getPermissions() = 0;
  virtual asio::awaitable<void> deleteFeatures() = 0;
  // Replaces the permissions row in one transaction.
  virtual asio::awaitable<void> savePermissions(UserPermissionsData permissions) = 0;
  // Marks that subsidiary as the only current one (none when no row has that id).
  virtual asio::awaitable<void> setCurrentSubscriber(int32_t subscriberId) = 0;
  // Every subsidiary in ascending id order, again after each committed change. Each query runs
  // on the background worker; the list is delivered on the collector's executor.
  virtual runtime::Flow<std::vector<SubscriberData>> subscribeSubsidiaries() = 0;
  // Moves the staged child profile into the cache. Every staged entry is taken out of the
  // staging area first, the profile, features and permissions in that order: when one of these
  // three is not staged the call fails with MissingStagedEntryFailure, writing nothing, and the
  // ones taken before it are gone (the optional entries stay staged). Then the question-optional
  // flag and the dashboard id are written to the settings in one change, and after it the tables
  // in one transaction: a settings failure writes nothing, a database failure rolls the tables
  // back (the settings values stay written), and the entries taken out are gone either way.
  virtual asio::awaitable<void> migrationChildDataToAccount() = 0;
  virtual asio::awaitable<void> setChildProfileDashboardId(int32_t dashboardId) = 0;
  virtual asio::awaitable<void> deleteAppSettings() = 0;
  virtual asio::awaitable<void> setUserQuestionOptional(bool isOptional) = 0;
  virtual asio::awaitable<void> deleteDashboardId() = 0;
  virtual asio::awaitable<void> saveChildUserPermissions(UserPermissionsData permissions) = 0;
  // Deletes the permissions row.
  virtual asio::awaitable<void> deleteApplicationAccess() = 0;
  // The one account row, again after each committed change; a run that finds no row ends the
  // stream with db::ResultSetFailure.
  virtual runtime::Flow<AccountData> subscribeAccount() = 0;
  virtual asio::awaitable<void> saveChildUserFeatures(FeaturesData features) = 0;
  // Replaces the whole subsidiary list with `subsidiaries`, rows exactly as given, in one
  // transaction (one notification).
  virtual asio::awaitable<void> saveSubsidiaries(std::vector<SubscriberData> subsidiaries) = 0;
  // The profile, again after each committed change; silent while no profile is cached.
  virtual runtime::Flow<UserData> subscribeUser() = 0;
  // The cached profile, read once; fails with db::ResultSetFailure when none is cached.
  virtual asio::awaitable<UserData> getUser() = 0;
  // Replaces the profile row in one transaction.
  virtual asio::awaitable<void> saveUser(UserData user) = 0;
  // The stored dashboard id, 0 when none.
  virtual asio::awaitable<int32_t> getDashboardId() = 0;
  // Replaces the application-settings row in one transaction.
  virtual asio::awaitable<void> saveAppSettings(AppSettingsData appSettings) = 0;
  virtual asio::awaitable<void> clearSubsidiaries() = 0;
  virtual asio::awaitable<void> saveChildUserProfile(UserData user) = 0;
  virtual asio::awaitable<void> setChildUserQuestionOptional(bool isOptional) = 0;
  virtual asio::awaitable<void> deleteQuestionOptional() = 0;
  // Replaces the account row in one transaction.
  virtual asio::awaitable<void> saveAccount(AccountData account) = 0;
  // The one application-settings row; fails when none is cached.
  virtual asio::awaitable<AppSettingsData> getAppSettings() = 0;
  // The staged child profile, left staged; fails when none is staged.
  virtual asio::awaitable<UserData> getChildUser() = 0;
  // Empties the child-profile staging area and nothing else.
  virtual asio::awaitable<void> clearChildProfile() = 0;
  // The cached user's id; fails when no profile is cached.
  virtual asio::awaitable<int32_t> getUserId() = 0;
  // Replaces the features row in one transaction.
  virtual asio::awaitable<void> saveFeatures(FeaturesData featuresData) = 0;
  // The one features row; fails when none is cached.
  virtual asio::awaitable<FeaturesData> getFeatures() = 0;
  // The one account row, read once; none when no account is cached. The operations read the
  // account this way: a stream of a row that is gone never emits.
  virtual asio::awaitable<std::optional<AccountData>> findAccount() = 0;
  // The same as clearSubsidiaries.
  virtual asio::awaitable<void> deleteSubsidiaries() = 0;
  virtual asio::awaitable<void> saveChildAppSettings(AppSettingsData appSettings) = 0;
  // The stored question-optional flag, false when none.
  virtual asio::awaitable<bool> isQuestionOptional() = 0;

  // The table part of the wipes as one step: empties the staging area, then deletes the
  // rows of all six tables in one transaction, so a failure leaves the whole profile in place.
  // The question-optional flag and the dashboard id stay (deleteQuestionOptional,
  // deleteDashboardId).
  virtual asio::awaitable<void> clearAllTables() = 0;

  // A loaded profile as one step: saveUser, saveAccount and, when `clearSubsidiaries`,
  // clearSubsidiaries in one transaction, so a failure or a kill leaves all of them or none, and
  // the watchers are told after that one commit.
  virtual asio::awaitable<void> saveProfile(UserData user, AccountData account,
                                            bool clearSubsidiaries) = 0;
};

}  // namespace qor
