#include "qor/data/repositories/user_repository_impl.h"

#include <utility>

#include "qor/platform/file_watch.h"

namespace qor {

UserRepositoryImpl::UserRepositoryImpl(
    std::shared_ptr<AuthSettings> authSettings,
    std::shared_ptr<UserLocalDataSource> userLocalDataSource,
    std::shared_ptr<UserRemoteDataSource> userRemoteDataSource,
    std::shared_ptr<const UserPermissionsMapper> userPermissionsMapper,
    std::shared_ptr<const FeaturesMapper> featuresMapper,
    std::shared_ptr<const AppSettingsMapper> appSettingsMapper,
    std::shared_ptr<const UserMapper> userMapper,
    std::shared_ptr<const UserSettingsMapper> userSettingsMapper,
    std::shared_ptr<const SubscriberMapper> subscriberMapper,
    std::shared_ptr<const AccountMapper> accountMapper,
    std::shared_ptr<TokenRefreshLock> refreshLock)
    : authSettings_(std::move(authSettings)),
      local_(std::move(userLocalDataSource)),
      remote_(std::move(userRemoteDataSource)),
      userPermissionsMapper_(std::move(userPermissionsMapper)),
      featuresMapper_(std::move(featuresMapper)),
      appSettingsMapper_(std::move(appSettingsMapper)),
      userMapper_(std::move(userMapper)),
      userSettingsMapper_(std::move(userSettingsMapper)),
      subscriberMapper_(std::move(subscriberMapper)),
      accountMapper_(std::move(accountMapper)),
      refreshLock_(std::move(refreshLock)) {}

bool UserRepositoryImpl::isAuthorized() { return authSettings_->isAuthorized(); }

bool UserRepositoryImpl::isAccountIncomplete() { return authSettings_->isAccountIncomplete(); }

UserRepository::AccountState UserRepositoryImpl::accountState() {
  // Asked on every access check: one drain of the watch serves both settings reads.
  platform::StoreReadScope scope;
  return UserRepository::accountState();
}

asio::awaitable<std::optional<Account>> UserRepositoryImpl::findAccount() {
  auto data = co_await local_->findAccount();
  if (!data) co_return std::nullopt;
  co_return accountMapper_->map(*data);
}

asio::awaitable<std::vector<Subscriber>> UserRepositoryImpl::getSubsidiaries() {
  // The list query emits at once, an empty list included, so its first value never waits.
  co_return co_await subscribeSubsidiaries().first();
}

asio::awaitable<void> UserRepositoryImpl::setCurrentSubscriber(int32_t subscriberId) {
  co_await local_->setCurrentSubscriber(subscriberId);
}

runtime::Flow<std::vector<Subscriber>> UserRepositoryImpl::subscribeSubsidiaries() {
  return local_->subscribeSubsidiaries().map(
      [mapper = subscriberMapper_](const std::vector<SubscriberData>& list) {
        std::vector<Subscriber> subscribers;
        subscribers.reserve(list.size());
        for (const auto& data : list) subscribers.push_back(mapper->map(data));
        return subscribers;
      });
}

asio::awaitable<void> UserRepositoryImpl::loadFeatures() {
  co_await local_->saveFeatures(co_await remote_->getFeatures());
}

asio::awaitable<std::vector<int32_t>> UserRepositoryImpl::getUserRoles() {
  co_return (co_await local_->getUser()).roles;
}

asio::awaitable<UserPermissions> UserRepositoryImpl::getPermissions() {
  co_return userPermissionsMapper_->map(co_await local_->getPermissions());
}

runtime::Flow<Account> UserRepositoryImpl::subscribeAccount() {
  return local_->subscribeAccount().map(
      [mapper = accountMapper_](const AccountData& data) { return mapper->map(data); });
}

asio::awaitable<UserSettings> UserRepositoryImpl::getUserSettings() {
  co_return userSettingsMapper_->map(co_await local_->getUser());
}

asio::awaitable<void> UserRepositoryImpl::loadProfileQuestionOptional(int32_t setupId) {
  co_await local_->setUserQuestionOptional(
      co_await remote_->isAnsweringCustomQuestionOptional(setupId));
}

asio::awaitable<AppSettings> UserRepositoryImpl::getAppSettings() {
  co_return appSettingsMapper_->map(co_await local_->getAppSettings());
}

asio::awaitable<Features> UserRepositoryImpl::getFeatures() {
  co_return featuresMapper_->map(co_await local_->getFeatures());
}

asio::awaitable<void> UserRepositoryImpl::loadPermissions() {
  co_await local_->savePermissions(co_await remote_->getUserPermissions());
}

asio::awaitable<void> UserRepositoryImpl::loadProfile() {
  UserData user = co_await remote_->getProfile();
  const AccountData account{.accountId = user.id, .isUniversal = user.isUniversalUser};
  co_await local_->saveUser(std::move(user));
  co_await local_->saveAccount(account);
  // An account that is not universal has no subsidiaries: none cached for another account (a
  // sign-in without a logout before it) may be shown as this one's.
  if (!account.isUniversal) co_await local_->clearSubsidiaries();
}

runtime::Flow<User> UserRepositoryImpl::subscribeUser() {
  return local_->subscribeUser().map(
      [mapper = userMapper_](const UserData& data) { return mapper->map(data); });
}

asio::awaitable<int32_t> UserRepositoryImpl::getUserId() { co_return co_await local_->getUserId(); }

asio::awaitable<void> UserRepositoryImpl::clearProfileData() {
  // A refresh that outlived the operation which started it would otherwise store a live token
  // pair after the wipe. Held only around the token store: later refreshes find it empty.
  TokenRefreshLock::Guard refreshing;
  if (refreshLock_) refreshing = co_await refreshLock_->lock();
  // Tokens first: from here on the user counts as signed out, whatever else fails.
  authSettings_->clear();
  refreshing.release();
  co_await local_->clearAllTables();
  co_await local_->deleteQuestionOptional();
  co_await local_->deleteDashboardId();
}

asio::awaitable<void> UserRepositoryImpl::loadSubsidiaries() {
  co_await local_->saveSubsidiaries(co_await remote_->getSubsidiaries());
}

asio::awaitable<bool> UserRepositoryImpl::isQuestionOptional() {
  co_return co_await local_->isQuestionOptional();
}

asio::awaitable<void> UserRepositoryImpl::loadAppSettings(int32_t setupId) {
  co_await local_->saveAppSettings(co_await remote_->getAppSettings(setupId));
}

}  // namespace qor
