#pragma once

#include <memory>

#include "qor/data/core/remote/feature/token_refresh_lock.h"
#include "qor/data/datasources/local/user/user_local_data_source.h"
#include "qor/data/datasources/remote/user_remote_data_source.h"
#include "qor/data/datasources/settings/auth_settings.h"
#include "qor/data/mapper/account_mapper.h"
#include "qor/data/mapper/app_settings_mapper.h"
#include "qor/data/mapper/features_mapper.h"
#include "qor/data/mapper/subscriber_mapper.h"
#include "qor/data/mapper/user_mapper.h"
#include "qor/data/mapper/user_permissions_mapper.h"
#include "qor/data/mapper/user_settings_mapper.h"
#include "qor/data/repositories/held_account.h"
#include "qor/domain/repositories/user_repository.h"

namespace qor {

// UserRepository over the user requests, the user cache and the token store. Holds only its
// constructor arguments; one instance for the process.
//
// getUserSettings() and getUserRoles() read the cached profile once, like getUserId(): with no
// profile cached they fail with the cache's db::ResultSetFailure rather than wait for one.
//
// Both wipes, clearProfileData() and clearProfileDataForLogout(), run in this order: the token
// store (AuthSettings::clear or clearForLogout: tokens, flag and mark), then the cached profile
// (permissions, user, features, application settings, subsidiaries, account and the
// child-profile staging area) in one transaction, so a failure there leaves the whole profile
// rather than part of it, then the question-optional flag and the dashboard id. In
// clearProfileData() a failing step ends the wipe; the steps before it stay done. The logout
// ends only when the tokens stay (platform::SecureStoreException); past a failure of the
// settings, or a later one, it goes on and throws the first failure at the end. Each first waits
// for `refreshLock` (when given: the token refresh lock), so a refresh still running, in this
// process or another, stores its tokens before the wipe and never after it; from there nothing
// suspends, so a watcher of the cache sees the profile vanish at once. The base URLs, the
// device's unique id and the current subscriber id stay.
//
// holdCurrentAccount() reads the user, permissions, features, application settings, account and
// question-optional flag once, and the reads it names answer those until the hold ends, through
// `heldAccount` (shared by the SDK objects of one cache and by the token repository, whose
// getToken answers the token read-out taken with them; a holder of its own when none is given).
// findAccount(), getSubsidiaries() and the streams of the user and the subsidiaries always read
// the cache: the operation that holds the account reads back what it stores.
//
// Threads and failures: see UserRepository.
class UserRepositoryImpl final : public UserRepository {
 public:
  UserRepositoryImpl(std::shared_ptr<AuthSettings> authSettings,
                     std::shared_ptr<UserLocalDataSource> userLocalDataSource,
                     std::shared_ptr<UserRemoteDataSource> userRemoteDataSource,
                     std::shared_ptr<const UserPermissionsMapper> userPermissionsMapper,
                     std::shared_ptr<const FeaturesMapper> featuresMapper,
                     std::shared_ptr<const AppSettingsMapper> appSettingsMapper,
                     std::shared_ptr<const UserMapper> userMapper,
                     std::shared_ptr<const UserSettingsMapper> userSettingsMapper,
                     std::shared_ptr<const SubscriberMapper> subscriberMapper,
                     std::shared_ptr<const AccountMapper> accountMapper,
                     std::shared_ptr<TokenRefreshLock> refreshLock = nullptr,
                     std::shared_ptr<HeldAccount> heldAccount = nullptr);

  bool isAuthorized() override;
  bool isAccountIncomplete() override;
  // Both from one look at the stores for changes from outside.
  AccountState accountState() override;
  asio::awaitable<AccountHold> holdCurrentAccount() override;
  asio::awaitable<UserSettings> getStoredUserSettings() override;
  asio::awaitable<std::optional<Account>> findAccount() override;
  asio::awaitable<std::vector<Subscriber>> getSubsidiaries() override;
  asio::awaitable<void> setCurrentSubscriber(int32_t subscriberId) override;
  runtime::Flow<std::vector<Subscriber>> subscribeSubsidiaries() override;
  asio::awaitable<void> loadFeatures() override;
  asio::awaitable<std::vector<int32_t>> getUserRoles() override;
  asio::awaitable<UserPermissions> getPermissions() override;
  runtime::Flow<Account> subscribeAccount() override;
  asio::awaitable<UserSettings> getUserSettings() override;
  asio::awaitable<void> loadProfileQuestionOptional(int32_t setupId) override;
  asio::awaitable<AppSettings> getAppSettings() override;
  asio::awaitable<Features> getFeatures() override;
  asio::awaitable<void> loadPermissions() override;
  asio::awaitable<void> loadProfile() override;
  runtime::Flow<User> subscribeUser() override;
  asio::awaitable<int32_t> getUserId() override;
  asio::awaitable<void> clearProfileData() override;
  asio::awaitable<void> clearProfileDataForLogout() override;
  asio::awaitable<void> loadSubsidiaries() override;
  asio::awaitable<bool> isQuestionOptional() override;
  asio::awaitable<void> loadAppSettings(int32_t setupId) override;

 private:
  // Runs `clear` on the token store while holding the refresh lock.
  asio::awaitable<void> clearTokenStore(void (AuthSettings::*clear)());

  std::shared_ptr<AuthSettings> authSettings_;
  std::shared_ptr<UserLocalDataSource> local_;
  std::shared_ptr<UserRemoteDataSource> remote_;
  std::shared_ptr<const UserPermissionsMapper> userPermissionsMapper_;
  std::shared_ptr<const FeaturesMapper> featuresMapper_;
  std::shared_ptr<const AppSettingsMapper> appSettingsMapper_;
  std::shared_ptr<const UserMapper> userMapper_;
  std::shared_ptr<const UserSettingsMapper> userSettingsMapper_;
  std::shared_ptr<const SubscriberMapper> subscriberMapper_;
  std::shared_ptr<const AccountMapper> accountMapper_;
  std::shared_ptr<TokenRefreshLock> refreshLock_;
  std::shared_ptr<HeldAccount> held_;
};

}  // namespace qor
