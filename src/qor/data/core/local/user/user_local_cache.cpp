/*
 * Keeps one user's cached profile in database tables, two settings values and an in-memory staging
 * area. Model objects pass through the mappers to become rows on the way in and are mapped back on
 * the way out, and a save deletes the old rows before it inserts the new ones. Transactions are
 * opened on one query object but often cover statements of others, so their all-or-nothing effect
 * depends on the query objects sharing one database. A child profile is collected in staging
 * first, then taken out whole and written over the cached one. The streams own what they use and
 * run their selects again as the underlying query reports changes.
 */
#include "qor/data/core/local/user/user_local_cache.h"

#include <optional>
#include <utility>
#include <vector>

#include "qor/db/query_flow.h"
#include "qor/runtime/background_worker.h"

namespace qor {
namespace {

namespace asio = boost::asio;

// Removes a required staging entry and returns its value; fails when it is not staged.
template <class T>
T takeRequired(std::optional<T>& entry, std::string_view key) {
  // The check comes before the entry is touched, so a missing entry leaves this one as it was.
  if (!entry) throw MissingStagedEntryFailure(key);
  T value = std::move(*entry);
  // Moving out of an optional leaves it engaged with a moved-from value. Without the reset the
  // entry would still count as staged, and a second take would return that leftover.
  entry.reset();
  return value;
}

// The exchange leaves the entry empty, for the same reason as the reset in takeRequired. An entry
// that was not staged comes back as nullopt and is not a failure.
template <class T>
std::optional<T> takeOptional(std::optional<T>& entry) {
  return std::exchange(entry, std::nullopt);
}

// The collections below take everything by value: a stream may outlive the store's caller. Each
// select is tried again while the database is busy (see the class comment).

asio::awaitable<void> emitUsers(std::shared_ptr<db::Query<db::UserLocal>> query,
                                UserLocalMapper mapper, runtime::Emitter<UserData> emit,
                                std::shared_ptr<runtime::AsyncMutex> turn, db::BusyRetry retry) {
  // The lambda may capture by reference because the parameters live in this coroutine's frame,
  // which stays alive while the collection is awaited.
  co_await db::asFlow(std::move(query))
      .collect([&](std::shared_ptr<db::Query<db::UserLocal>> q) -> asio::awaitable<void> {
        auto row =
            co_await db::retryReadWhileBusy([&] { return q->executeAsOneOrNull(); }, *turn, retry);
        // No profile yet: stay silent until one is written.
        if (row) co_await emit(mapper.mapLocalToData(*row));
      });
}

asio::awaitable<void> emitAccounts(std::shared_ptr<db::Query<db::AccountLocal>> query,
                                   AccountLocalMapper mapper, runtime::Emitter<AccountData> emit,
                                   std::shared_ptr<runtime::AsyncMutex> turn, db::BusyRetry retry) {
  co_await db::asFlow(std::move(query))
      .collect([&](std::shared_ptr<db::Query<db::AccountLocal>> q) -> asio::awaitable<void> {
        // There is no null branch as in emitUsers: the no-row case is left to executeAsOne, so
        // this stream has no silent wait for a first account.
        auto row = co_await db::retryReadWhileBusy([&] { return q->executeAsOne(); }, *turn, retry);
        co_await emit(mapper.mapLocalToData(row));
      });
}

asio::awaitable<void> emitSubsidiaries(std::shared_ptr<db::Query<db::SubscriberLocal>> query,
                                       SubscriberLocalMapper mapper,
                                       runtime::Emitter<std::vector<SubscriberData>> emit,
                                       db::BusyRetry retry) {
  // No turn is taken here, since the retries wait on the worker and not on the collecting
  // executor. The query pointer is captured by value at both lambda levels, so the query stays
  // alive for as long as the worker uses it.
  co_await db::asFlow(std::move(query))
      .collect([&](std::shared_ptr<db::Query<db::SubscriberLocal>> q) -> asio::awaitable<void> {
        // The list can grow with the account, so it is read off the main queue.
        auto rows = co_await db::retryOffQueueWhileBusy(
            [q] { return runtime::runOnWorker([q] { return q->executeAsList(); }); }, retry);
        // Only the select runs on the worker; the rows are mapped here, in the order they were
        // read. An empty table emits an empty list, whereas emitUsers emits nothing when there is
        // no row.
        std::vector<SubscriberData> list;
        list.reserve(rows.size());
        for (const auto& row : rows) list.push_back(mapper.mapLocalToData(row));
        co_await emit(std::move(list));
      });
}

}  // namespace

// Passing the same busyTurn to several objects makes their stream retries wait for one another.
// The null test on it is evaluated before the move, so a turn that was given is never replaced by
// a new one.
UserLocalCache::UserLocalCache(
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
    : settings_(std::move(settings)),
      userQueries_(std::move(userQueries)),
      accountQueries_(std::move(accountQueries)),
      userPermissionsQueries_(std::move(userPermissionsQueries)),
      featuresQueries_(std::move(featuresQueries)),
      userLocalMapper_(userLocalMapper),
      appSettingsQueries_(std::move(appSettingsQueries)),
      userPermissionsLocalMapper_(userPermissionsLocalMapper),
      featuresLocalMapper_(featuresLocalMapper),
      appSettingsLocalMapper_(appSettingsLocalMapper),
      subsidiariesQueries_(std::move(subsidiariesQueries)),
      subscriberLocalMapper_(subscriberLocalMapper),
      accountLocalMapper_(accountLocalMapper),
      staging_(std::move(staging)),
      busyTurn_(busyTurn ? std::move(busyTurn) : std::make_shared<runtime::AsyncMutex>()),
      busyRetry_(busyRetry) {}

// Deleting first keeps the table at one row, which getUser relies on. Outside a transaction, a
// failure between the two statements would leave no user at all.
void UserLocalCache::replaceUser(const UserData& user) {
  userQueries_->deleteUser();
  userQueries_->insertUser(userLocalMapper_.mapDataToLocal(user));
}

void UserLocalCache::replaceFeatures(const FeaturesData& features) {
  featuresQueries_->deleteFeatures();
  featuresQueries_->insertFeatures(featuresLocalMapper_.mapDataToLocal(features));
}

void UserLocalCache::replacePermissions(const UserPermissionsData& permissions) {
  userPermissionsQueries_->deletePermissions();
  userPermissionsQueries_->insertPermissions(
      userPermissionsLocalMapper_.mapDataToLocal(permissions));
}

void UserLocalCache::replaceAppSettings(const AppSettingsData& appSettings) {
  appSettingsQueries_->deleteAppSettings();
  appSettingsQueries_->insertAppSettings(appSettingsLocalMapper_.mapDataToLocal(appSettings));
}

// The transaction makes the delete and the insert one change. It may also run inside an outer one,
// as saveProfile does.
void UserLocalCache::saveUser(const UserData& user) {
  userQueries_->transaction([&] { replaceUser(user); });
}

void UserLocalCache::saveAccount(const AccountData& account) {
  accountQueries_->transaction([&] {
    accountQueries_->deleteAll();
    accountQueries_->insertAccount(accountLocalMapper_.mapDataToLocal(account));
  });
}

void UserLocalCache::savePermissions(const UserPermissionsData& permissions) {
  userPermissionsQueries_->transaction([&] { replacePermissions(permissions); });
}

void UserLocalCache::saveFeatures(const FeaturesData& features) {
  featuresQueries_->transaction([&] { replaceFeatures(features); });
}

void UserLocalCache::saveAppSettings(const AppSettingsData& appSettings) {
  appSettingsQueries_->transaction([&] { replaceAppSettings(appSettings); });
}

int32_t UserLocalCache::getUserId() const { return userQueries_->getUserId()->executeAsOne(); }

UserData UserLocalCache::getUser() const {
  return userLocalMapper_.mapLocalToData(userQueries_->getUser()->executeAsOne());
}

UserPermissionsData UserLocalCache::getPermissions() const {
  return userPermissionsLocalMapper_.mapLocalToData(
      userPermissionsQueries_->getPermissions()->executeAsOne());
}

// Absence is an ordinary answer here, given as nullopt. The other table getters use executeAsOne
// and expect their row to be there.
std::optional<AccountData> UserLocalCache::findAccount() const {
  auto row = accountQueries_->getAccount()->executeAsOneOrNull();
  if (!row) return std::nullopt;
  return accountLocalMapper_.mapLocalToData(*row);
}

FeaturesData UserLocalCache::getFeatures() const {
  return featuresLocalMapper_.mapLocalToData(featuresQueries_->getFeatures()->executeAsOne());
}

AppSettingsData UserLocalCache::getAppSettings() const {
  return appSettingsLocalMapper_.mapLocalToData(
      appSettingsQueries_->getAppSettings()->executeAsOne());
}

void UserLocalCache::deleteUser() { userQueries_->deleteUser(); }
void UserLocalCache::deleteApplicationAccess() { userPermissionsQueries_->deletePermissions(); }
void UserLocalCache::deleteFeatures() { featuresQueries_->deleteFeatures(); }
void UserLocalCache::deleteAppSettings() { appSettingsQueries_->deleteAppSettings(); }
// This and deleteSubsidiaries run the same statement, so a change to one has to be made to the
// other to keep them alike.
void UserLocalCache::clearSubsidiaries() { subsidiariesQueries_->deleteAll(); }
void UserLocalCache::deleteSubsidiaries() { subsidiariesQueries_->deleteAll(); }

// Staging goes too, so a child profile collected under the old account cannot be migrated
// afterwards: takeStagedChild would fail on its first required entry. It is emptied before the
// delete and stays empty if the delete fails.
void UserLocalCache::clearAccount() {
  staging_->clear();
  accountQueries_->deleteAll();
}

void UserLocalCache::saveProfile(const UserData& user, const AccountData& account,
                                 bool clearSubsidiaries) {
  // One commit instead of three: each costs a write to the log and its locks.
  userQueries_->transaction([&] {
    // saveUser and saveAccount open transactions of their own inside this one, so the code depends
    // on nested transactions joining the outer commit.
    saveUser(user);
    saveAccount(account);
    if (clearSubsidiaries) subsidiariesQueries_->deleteAll();
  });
}

void UserLocalCache::clearAllTables() {
  // Staging is memory, outside the transaction, so a rollback does not bring it back. The two
  // settings values are not touched here; deleteQuestionOptional and deleteDashboardId remove
  // those.
  staging_->clear();
  // One transaction: a failure part-way leaves the whole profile, not half of it.
  userQueries_->transaction([&] {
    userPermissionsQueries_->deletePermissions();
    userQueries_->deleteUser();
    featuresQueries_->deleteFeatures();
    appSettingsQueries_->deleteAppSettings();
    subsidiariesQueries_->deleteAll();
    accountQueries_->deleteAll();
  });
}

void UserLocalCache::saveSubsidiaries(const std::vector<SubscriberData>& subsidiaries) {
  std::vector<db::SubscriberLocal> rows;
  rows.reserve(subsidiaries.size());
  // Mapping happens before the transaction opens, which keeps the time that other writers are held
  // out short. If a mapping fails, the stored list has not been touched.
  for (const auto& s : subsidiaries) rows.push_back(subscriberLocalMapper_.mapDataToLocal(s));
  // The list replaces what is stored, so a subsidiary the service dropped is no longer offered.
  subsidiariesQueries_->transaction([&] {
    // An empty input therefore leaves an empty table. With 1, 2 and 3 stored and 1 and 3 passed
    // in, 2 is gone after the commit.
    subsidiariesQueries_->deleteAll();
    for (const auto& row : rows) subsidiariesQueries_->insert(row);
  });
}

void UserLocalCache::setCurrentSubscriber(int32_t subscriberId) {
  // The two statements commit together, so no other connection sees the first without the second.
  subsidiariesQueries_->transaction([&] {
    subsidiariesQueries_->removeOldCurrent(subscriberId);
    subsidiariesQueries_->setCurrent(true, subscriberId);
  });
}

bool UserLocalCache::isQuestionOptional() const {
  // A key that was never written, or was removed by deleteQuestionOptional, reads as false.
  return settings_->getBool(kUserQuestionOptional, false);
}

void UserLocalCache::setUserQuestionOptional(bool isOptional) {
  settings_->putBool(kUserQuestionOptional, isOptional);
}

void UserLocalCache::deleteQuestionOptional() { settings_->remove(kUserQuestionOptional); }

int32_t UserLocalCache::getDashboardId() const {
  // A missing key reads as 0, so callers cannot tell it from a stored 0. The store's integers are
  // 64-bit; the cast back loses nothing for ids written by writeStagedChild, which start out as
  // int32_t.
  return static_cast<int32_t>(settings_->getInt(kUserDashboardId, 0));
}

void UserLocalCache::deleteDashboardId() { settings_->remove(kUserDashboardId); }

runtime::Flow<UserData> UserLocalCache::subscribeUser() const {
  // The lambda captures copies and not this object, so the stream can outlive the cache. It is a
  // plain function that hands everything to emitUsers by value: were it a coroutine itself, its
  // captures would have to outlive each suspended collection.
  return runtime::Flow<UserData>([queries = userQueries_, mapper = userLocalMapper_,
                                  turn = busyTurn_,
                                  retry = busyRetry_](runtime::Emitter<UserData> emit) {
    return emitUsers(queries->getUser(), mapper, std::move(emit), turn, retry);
  });
}

runtime::Flow<AccountData> UserLocalCache::subscribeAccount() const {
  return runtime::Flow<AccountData>([queries = accountQueries_, mapper = accountLocalMapper_,
                                     turn = busyTurn_,
                                     retry = busyRetry_](runtime::Emitter<AccountData> emit) {
    return emitAccounts(queries->getAccount(), mapper, std::move(emit), turn, retry);
  });
}

runtime::Flow<std::vector<SubscriberData>> UserLocalCache::subscribeSubsidiaries() const {
  return runtime::Flow<std::vector<SubscriberData>>(
      [queries = subsidiariesQueries_, mapper = subscriberLocalMapper_,
       retry = busyRetry_](runtime::Emitter<std::vector<SubscriberData>> emit) {
        // selectAll is called when the stream is collected, not when it is created.
        return emitSubsidiaries(queries->selectAll(), mapper, std::move(emit), retry);
      });
}

// Staging setters only assign in memory, so a later call replaces the earlier value and the cached
// profile stays readable until the migration writes.
void UserLocalCache::saveChildUserProfile(const UserData& user) { staging_->profile = user; }

void UserLocalCache::saveChildUserPermissions(const UserPermissionsData& permissions) {
  staging_->permissions = permissions;
}

void UserLocalCache::saveChildUserFeatures(const FeaturesData& features) {
  staging_->features = features;
}

void UserLocalCache::saveChildAppSettings(const AppSettingsData& appSettings) {
  staging_->appSettings = appSettings;
}

void UserLocalCache::setChildUserQuestionOptional(bool isOptional) {
  staging_->questionOptional = isOptional;
}

void UserLocalCache::setChildProfileDashboardId(int32_t dashboardId) {
  staging_->dashboardId = dashboardId;
}

void UserLocalCache::clearChildProfile() { staging_->clear(); }

// Returns a copy and leaves the entry staged, so it can be called before the migration without
// disturbing it. After takeStagedChild it throws.
UserData UserLocalCache::getChildUser() const {
  if (!staging_->profile) throw MissingStagedEntryFailure(kChildUserProfile);
  return *staging_->profile;
}

// The taken entries live only in the temporary passed along here. If the write fails they are
// gone, and calling this again fails for a missing entry; a caller that wants to retry keeps the
// result of takeStagedChild and repeats writeStagedChild.
void UserLocalCache::migrationChildDataToAccount() { writeStagedChild(takeStagedChild()); }

UserLocalCache::StagedChild UserLocalCache::takeStagedChild() {
  // Everything is taken out before anything is written; a missing required entry fails here.
  auto profile = takeRequired(staging_->profile, kChildUserProfile);
  // Entries taken before a failure are not put back. With a profile staged but no features, this
  // line throws naming childUserFeatures, and a second call then fails on childUserProfile.
  auto features = takeRequired(staging_->features, kChildUserFeatures);
  auto permissions = takeRequired(staging_->permissions, kChildUserPermissions);
  return StagedChild{std::move(profile),
                     std::move(features),
                     std::move(permissions),
                     takeOptional(staging_->questionOptional),
                     takeOptional(staging_->dashboardId),
                     takeOptional(staging_->appSettings)};
}

// Settings and tables do not share a commit: if the transaction fails, the settings already hold
// the child's values until a repeated call succeeds. The argument is const and only read, which is
// what allows that repeat.
void UserLocalCache::writeStagedChild(const StagedChild& staged) {
  // The settings first, as one change: it may wait for the settings file's lock, and inside the
  // transaction that wait would keep every other writer out of the database. A failed change
  // writes nothing at all; rewriting the same values (a busy retry) changes nothing.
  std::vector<platform::SettingsStore::Change> settings;
  // A value that was not staged adds no change, so the stored one stays. With only
  // questionOptional staged, one change is written and the dashboard id is left as it was.
  if (staged.questionOptional)
    settings.push_back({kUserQuestionOptional, *staged.questionOptional});
  if (staged.dashboardId) settings.push_back({kUserDashboardId, int64_t{*staged.dashboardId}});
  if (!settings.empty()) settings_->changeAll(settings);
  // One transaction, so a failure never leaves the child's profile beside the parent's
  // permissions.
  userQueries_->transaction([&] {
    // The account and subsidiaries tables are not part of this replacement and keep their rows.
    replaceUser(staged.profile);
    replaceFeatures(staged.features);
    replacePermissions(staged.permissions);
    // Without staged app settings the row already in the table remains.
    if (staged.appSettings) replaceAppSettings(*staged.appSettings);
  });
}

}  // namespace qor
