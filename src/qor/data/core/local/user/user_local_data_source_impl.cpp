#include "qor/data/core/local/user/user_local_data_source_impl.h"

#include <utility>

namespace qor {

UserLocalDataSourceImpl::UserLocalDataSourceImpl(
    std::shared_ptr<platform::SettingsStore> settings, std::shared_ptr<db::UserQueries> userQueries,
    std::shared_ptr<db::AccountQueries> accountQueries,
    std::shared_ptr<db::UserPermissionsQueries> userPermissionsQueries,
    std::shared_ptr<db::FeaturesQueries> featuresQueries, UserLocalMapper userLocalMapper,
    std::shared_ptr<db::AppSettingsQueries> appSettingsQueries,
    UserPermissionsLocalMapper userPermissionsLocalMapper, FeaturesLocalMapper featuresLocalMapper,
    AppSettingsLocalMapper appSettingsLocalMapper,
    std::shared_ptr<db::SubsidiariesQueries> subsidiariesQueries,
    SubscriberLocalMapper subscriberLocalMapper, AccountLocalMapper accountLocalMapper,
    std::shared_ptr<ChildProfileStaging> staging)
    : cache_(std::move(settings), std::move(userQueries), std::move(accountQueries),
             std::move(userPermissionsQueries), std::move(featuresQueries), userLocalMapper,
             std::move(appSettingsQueries), userPermissionsLocalMapper, featuresLocalMapper,
             appSettingsLocalMapper, std::move(subsidiariesQueries), subscriberLocalMapper,
             accountLocalMapper, std::move(staging)) {}

// Thin wrappers: the work runs when awaited, and nothing suspends.

asio::awaitable<void> UserLocalDataSourceImpl::clearAccount() {
  cache_.clearAccount();
  co_return;
}

asio::awaitable<void> UserLocalDataSourceImpl::deleteUser() {
  cache_.deleteUser();
  co_return;
}

asio::awaitable<UserPermissionsData> UserLocalDataSourceImpl::getPermissions() {
  co_return cache_.getPermissions();
}

asio::awaitable<void> UserLocalDataSourceImpl::deleteFeatures() {
  cache_.deleteFeatures();
  co_return;
}

asio::awaitable<void> UserLocalDataSourceImpl::savePermissions(UserPermissionsData permissions) {
  cache_.savePermissions(permissions);
  co_return;
}

asio::awaitable<void> UserLocalDataSourceImpl::setCurrentSubscriber(int32_t subscriberId) {
  cache_.setCurrentSubscriber(subscriberId);
  co_return;
}

runtime::Flow<std::vector<SubscriberData>> UserLocalDataSourceImpl::subscribeSubsidiaries() {
  return cache_.subscribeSubsidiaries();
}

asio::awaitable<void> UserLocalDataSourceImpl::migrationChildDataToAccount() {
  cache_.migrationChildDataToAccount();
  co_return;
}

asio::awaitable<void> UserLocalDataSourceImpl::setChildProfileDashboardId(int32_t dashboardId) {
  cache_.setChildProfileDashboardId(dashboardId);
  co_return;
}

asio::awaitable<void> UserLocalDataSourceImpl::deleteAppSettings() {
  cache_.deleteAppSettings();
  co_return;
}

asio::awaitable<void> UserLocalDataSourceImpl::setUserQuestionOptional(bool isOptional) {
  cache_.setUserQuestionOptional(isOptional);
  co_return;
}

asio::awaitable<void> UserLocalDataSourceImpl::deleteDashboardId() {
  cache_.deleteDashboardId();
  co_return;
}

asio::awaitable<void> UserLocalDataSourceImpl::saveChildUserPermissions(
    UserPermissionsData permissions) {
  cache_.saveChildUserPermissions(permissions);
  co_return;
}

asio::awaitable<void> UserLocalDataSourceImpl::deleteApplicationAccess() {
  cache_.deleteApplicationAccess();
  co_return;
}

runtime::Flow<AccountData> UserLocalDataSourceImpl::subscribeAccount() {
  return cache_.subscribeAccount();
}

asio::awaitable<void> UserLocalDataSourceImpl::saveChildUserFeatures(FeaturesData features) {
  cache_.saveChildUserFeatures(features);
  co_return;
}

asio::awaitable<void> UserLocalDataSourceImpl::saveSubsidiaries(
    std::vector<SubscriberData> subsidiaries) {
  cache_.saveSubsidiaries(subsidiaries);
  co_return;
}

runtime::Flow<UserData> UserLocalDataSourceImpl::subscribeUser() { return cache_.subscribeUser(); }

asio::awaitable<void> UserLocalDataSourceImpl::saveUser(UserData user) {
  cache_.saveUser(user);
  co_return;
}

asio::awaitable<int32_t> UserLocalDataSourceImpl::getDashboardId() {
  co_return cache_.getDashboardId();
}

asio::awaitable<void> UserLocalDataSourceImpl::saveAppSettings(AppSettingsData appSettings) {
  cache_.saveAppSettings(appSettings);
  co_return;
}

asio::awaitable<void> UserLocalDataSourceImpl::clearSubsidiaries() {
  cache_.clearSubsidiaries();
  co_return;
}

asio::awaitable<void> UserLocalDataSourceImpl::saveChildUserProfile(UserData user) {
  cache_.saveChildUserProfile(user);
  co_return;
}

asio::awaitable<void> UserLocalDataSourceImpl::setChildUserQuestionOptional(bool isOptional) {
  cache_.setChildUserQuestionOptional(isOptional);
  co_return;
}

asio::awaitable<void> UserLocalDataSourceImpl::deleteQuestionOptional() {
  cache_.deleteQuestionOptional();
  co_return;
}

asio::awaitable<void> UserLocalDataSourceImpl::saveAccount(AccountData account) {
  cache_.saveAccount(account);
  co_return;
}

asio::awaitable<AppSettingsData> UserLocalDataSourceImpl::getAppSettings() {
  co_return cache_.getAppSettings();
}

asio::awaitable<UserData> UserLocalDataSourceImpl::getChildUser() {
  co_return cache_.getChildUser();
}

asio::awaitable<void> UserLocalDataSourceImpl::clearChildProfile() {
  cache_.clearChildProfile();
  co_return;
}

asio::awaitable<UserData> UserLocalDataSourceImpl::getUser() { co_return cache_.getUser(); }

asio::awaitable<int32_t> UserLocalDataSourceImpl::getUserId() { co_return cache_.getUserId(); }

asio::awaitable<void> UserLocalDataSourceImpl::saveFeatures(FeaturesData featuresData) {
  cache_.saveFeatures(featuresData);
  co_return;
}

asio::awaitable<FeaturesData> UserLocalDataSourceImpl::getFeatures() {
  co_return cache_.getFeatures();
}

asio::awaitable<std::optional<AccountData>> UserLocalDataSourceImpl::findAccount() {
  co_return cache_.findAccount();
}

asio::awaitable<void> UserLocalDataSourceImpl::deleteSubsidiaries() {
  cache_.deleteSubsidiaries();
  co_return;
}

asio::awaitable<void> UserLocalDataSourceImpl::saveChildAppSettings(AppSettingsData appSettings) {
  cache_.saveChildAppSettings(appSettings);
  co_return;
}

asio::awaitable<bool> UserLocalDataSourceImpl::isQuestionOptional() {
  co_return cache_.isQuestionOptional();
}

asio::awaitable<void> UserLocalDataSourceImpl::clearAllTables() {
  cache_.clearAllTables();
  co_return;
}

}  // namespace qor
