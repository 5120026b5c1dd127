/*
 * Puts the synchronous calls of cache_ behind asio coroutines. Work that may meet a locked
 * database goes as a lambda through write() or read(), which hand it to the db retry helpers
 * together with busyTurn_ and busyRetry_. The other coroutines call cache_ directly, with no retry
 * and no turn taken here. The subscribe methods are plain functions that pass on the cache's Flow.
 * The coroutines reach cache_ through this, so the object must outlive a pending operation.
 */
#include "qor/data/core/local/user/user_local_data_source_impl.h"

#include <utility>

namespace qor {

// busyTurn_ and busyRetry_ are initialised before cache_ because the header declares them in that
// order. cache_ is built from the members, not the parameters, since busyTurn may have been moved
// from by then. A null busyTurn gives a fresh mutex, so the cache gets a usable one either way and
// shares it with write() and read().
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
    std::shared_ptr<ChildProfileStaging> staging, std::shared_ptr<runtime::AsyncMutex> busyTurn,
    db::BusyRetry busyRetry)
    : busyTurn_(busyTurn ? std::move(busyTurn) : std::make_shared<runtime::AsyncMutex>()),
      busyRetry_(busyRetry),
      cache_(std::move(settings), std::move(userQueries), std::move(accountQueries),
             std::move(userPermissionsQueries), std::move(featuresQueries), userLocalMapper,
             std::move(appSettingsQueries), userPermissionsLocalMapper, featuresLocalMapper,
             appSettingsLocalMapper, std::move(subsidiariesQueries), subscriberLocalMapper,
             accountLocalMapper, std::move(staging), busyTurn_, busyRetry_) {}

// Defined in this source file although a template: a call from another one would find no body to
// instantiate, so callers belong below.
template <class F>
asio::awaitable<void> UserLocalDataSourceImpl::write(F work) {
  // Not a coroutine itself, it passes on the helper's awaitable. This frame may be gone before the
  // first try runs, so work is moved in rather than referred to.
  return db::retryWhileBusy(std::move(work), *busyTurn_, busyRetry_);
}

// The result type is that of calling work as an lvalue, since one and the same object may be
// called several times.
template <class F>
asio::awaitable<std::invoke_result_t<F&>> UserLocalDataSourceImpl::read(F work) {
  return db::retryReadWhileBusy(std::move(work), *busyTurn_, busyRetry_);
}

// Thin wrappers: the work runs when awaited, and nothing suspends but a statement that waits for
// another connection's lock. A read does not wait for another connection's write (the log mode)
// but may find the file locked as a whole while it opens it: reads are retried like writes.

asio::awaitable<void> UserLocalDataSourceImpl::clearAccount() {
  co_await write([this] { cache_.clearAccount(); });
}

asio::awaitable<void> UserLocalDataSourceImpl::deleteUser() {
  co_await write([this] { cache_.deleteUser(); });
}

asio::awaitable<UserPermissionsData> UserLocalDataSourceImpl::getPermissions() {
  co_return co_await read([this] { return cache_.getPermissions(); });
}

asio::awaitable<void> UserLocalDataSourceImpl::deleteFeatures() {
  co_await write([this] { cache_.deleteFeatures(); });
}

asio::awaitable<void> UserLocalDataSourceImpl::savePermissions(UserPermissionsData permissions) {
  // permissions is a by-value parameter and lives in this coroutine's frame, which stays until the
  // awaited write ends; that makes the capture by reference valid across retries. It is passed on
  // without std::move because a later try needs the same value.
  co_await write([&] { cache_.savePermissions(permissions); });
}

asio::awaitable<void> UserLocalDataSourceImpl::setCurrentSubscriber(int32_t subscriberId) {
  co_await write([&] { cache_.setCurrentSubscriber(subscriberId); });
}

// Runs at the call, not at an await. Retrying the stream's selects is left to the cache, which was
// given the same mutex and retry settings.
runtime::Flow<std::vector<SubscriberData>> UserLocalDataSourceImpl::subscribeSubsidiaries() {
  return cache_.subscribeSubsidiaries();
}

asio::awaitable<void> UserLocalDataSourceImpl::migrationChildDataToAccount() {
  // Taken out once: a retry writes what the first try took.
  auto staged = cache_.takeStagedChild();
  // staged stays in this frame for as long as the write is retried. With the take inside the
  // lambda, each try would take again.
  co_await write([&] { cache_.writeStagedChild(staged); });
}

asio::awaitable<void> UserLocalDataSourceImpl::setChildProfileDashboardId(int32_t dashboardId) {
  cache_.setChildProfileDashboardId(dashboardId);
  // The co_return makes this function a coroutine: the call above runs only once the result is
  // awaited, and an exception from it surfaces there.
  co_return;
}

asio::awaitable<void> UserLocalDataSourceImpl::deleteAppSettings() {
  co_await write([this] { cache_.deleteAppSettings(); });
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
  // Direct, whereas savePermissions() goes through write(): a database statement added to this
  // cache method would not be retried here.
  cache_.saveChildUserPermissions(permissions);
  co_return;
}

asio::awaitable<void> UserLocalDataSourceImpl::deleteApplicationAccess() {
  co_await write([this] { cache_.deleteApplicationAccess(); });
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
  // A retry calls the cache again with the whole vector, so the lambda must not consume it.
  co_await write([&] { cache_.saveSubsidiaries(subsidiaries); });
}

runtime::Flow<UserData> UserLocalDataSourceImpl::subscribeUser() { return cache_.subscribeUser(); }

asio::awaitable<void> UserLocalDataSourceImpl::saveUser(UserData user) {
  co_await write([&] { cache_.saveUser(user); });
}

asio::awaitable<int32_t> UserLocalDataSourceImpl::getDashboardId() {
  // No retry around this read, unlike getUserId(), which goes through read().
  co_return cache_.getDashboardId();
}

asio::awaitable<void> UserLocalDataSourceImpl::saveAppSettings(AppSettingsData appSettings) {
  co_await write([&] { cache_.saveAppSettings(appSettings); });
}

asio::awaitable<void> UserLocalDataSourceImpl::clearSubsidiaries() {
  co_await write([this] { cache_.clearSubsidiaries(); });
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
  co_await write([&] { cache_.saveAccount(account); });
}

asio::awaitable<AppSettingsData> UserLocalDataSourceImpl::getAppSettings() {
  co_return co_await read([this] { return cache_.getAppSettings(); });
}

asio::awaitable<UserData> UserLocalDataSourceImpl::getChildUser() {
  // Takes the direct route, while getUser() reads under retry.
  co_return cache_.getChildUser();
}

asio::awaitable<void> UserLocalDataSourceImpl::clearChildProfile() {
  cache_.clearChildProfile();
  co_return;
}

asio::awaitable<UserData> UserLocalDataSourceImpl::getUser() {
  // A failure that outlasts the retries is thrown out of the co_await and reaches the caller in
  // place of a value.
  co_return co_await read([this] { return cache_.getUser(); });
}

asio::awaitable<int32_t> UserLocalDataSourceImpl::getUserId() {
  co_return co_await read([this] { return cache_.getUserId(); });
}

asio::awaitable<void> UserLocalDataSourceImpl::saveFeatures(FeaturesData featuresData) {
  co_await write([&] { cache_.saveFeatures(featuresData); });
}

asio::awaitable<FeaturesData> UserLocalDataSourceImpl::getFeatures() {
  co_return co_await read([this] { return cache_.getFeatures(); });
}

asio::awaitable<std::optional<AccountData>> UserLocalDataSourceImpl::findAccount() {
  // An empty optional passes through as an ordinary result, so callers must test it before use.
  co_return co_await read([this] { return cache_.findAccount(); });
}

asio::awaitable<void> UserLocalDataSourceImpl::deleteSubsidiaries() {
  co_await write([this] { cache_.deleteSubsidiaries(); });
}

asio::awaitable<void> UserLocalDataSourceImpl::saveChildAppSettings(AppSettingsData appSettings) {
  cache_.saveChildAppSettings(appSettings);
  co_return;
}

asio::awaitable<bool> UserLocalDataSourceImpl::isQuestionOptional() {
  co_return cache_.isQuestionOptional();
}

asio::awaitable<void> UserLocalDataSourceImpl::saveProfile(UserData user, AccountData account,
                                                           bool clearSubsidiaries) {
  // Both records and the flag go to the cache in one piece of work, so a retry repeats the whole
  // save and not just the part that met the lock. Inside this method clearSubsidiaries names the
  // bool parameter, which hides the member function of the same name.
  co_await write([&] { cache_.saveProfile(user, account, clearSubsidiaries); });
}

asio::awaitable<void> UserLocalDataSourceImpl::clearAllTables() {
  // The clearing is a single cache call, which a retry starts over from its beginning.
  co_await write([this] { cache_.clearAllTables(); });
}

}  // namespace qor
