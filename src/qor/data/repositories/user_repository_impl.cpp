#include "qor/data/repositories/user_repository_impl.h"

#include <exception>
#include <utility>

#include "qor/data/repositories/token_read_out.h"
#include "qor/platform/file_watch.h"
#include "qor/platform/settings_store.h"

namespace qor {
namespace {

// Runs a read now and keeps its value or the failure it ended with.
template <class T>
asio::awaitable<HeldAccount::Captured<T>> capture(asio::awaitable<T> read) {
  std::exception_ptr failure;
  try {
    co_return HeldAccount::Captured<T>(std::in_place_index<0>, co_await std::move(read));
  } catch (...) {
    failure = std::current_exception();
  }
  co_return HeldAccount::Captured<T>(std::in_place_index<1>, failure);
}

// Runs a read that never suspends and keeps its value or the failure it ended with.
template <class Read>
auto captureNow(Read read) -> HeldAccount::Captured<decltype(read())> {
  using Captured = HeldAccount::Captured<decltype(read())>;
  try {
    return Captured(std::in_place_index<0>, read());
  } catch (...) {
    return Captured(std::in_place_index<1>, std::current_exception());
  }
}

// The held account as a stream of one value (its failure when none was cached).
asio::awaitable<void> emitHeldAccount(std::shared_ptr<const HeldAccount::Snapshot> snapshot,
                                      runtime::Emitter<AccountData> emit) {
  co_await emit(HeldAccount::answer(snapshot->account));
}

}  // namespace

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
    std::shared_ptr<TokenRefreshLock> refreshLock, std::shared_ptr<HeldAccount> heldAccount)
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
      refreshLock_(std::move(refreshLock)),
      held_(heldAccount ? std::move(heldAccount) : std::make_shared<HeldAccount>()) {}

bool UserRepositoryImpl::isAuthorized() { return authSettings_->isAuthorized(); }

bool UserRepositoryImpl::isAccountIncomplete() { return authSettings_->isAccountIncomplete(); }

UserRepository::AccountState UserRepositoryImpl::accountState() {
  // Asked on every access check: one drain of the watch serves both settings reads.
  platform::StoreReadScope scope;
  if (!isAuthorized()) return AccountState::kSignedOut;
  if (!isAccountIncomplete() || held_->current()) return AccountState::kComplete;
  return AccountState::kIncomplete;
}

asio::awaitable<AccountHold> UserRepositoryImpl::holdCurrentAccount() {
  if (held_->current()) co_return AccountHold();
  HeldAccount::Captured<QorSdkToken> token;
  {
    // The tokens from the view that found the account whole, before anything suspends.
    platform::StoreReadScope scope;
    if (accountState() != AccountState::kComplete) co_return AccountHold();
    token = captureNow([this] { return signedInTokenReadOut(*authSettings_); });
  }
  // Every read now, before the operation changes anything: the operation writes the tables
  // step by step.
  auto user = co_await capture(local_->getUser());
  auto permissions = co_await capture(local_->getPermissions());
  auto features = co_await capture(local_->getFeatures());
  auto appSettings = co_await capture(local_->getAppSettings());
  auto account = co_await capture(local_->subscribeAccount().first());
  auto questionOptional = co_await capture(local_->isQuestionOptional());
  co_return HeldAccount::hold(
      held_,
      std::make_shared<const HeldAccount::Snapshot>(HeldAccount::Snapshot{
          std::move(user), std::move(permissions), std::move(features), std::move(appSettings),
          std::move(account), std::move(questionOptional), std::move(token)}));
}

asio::awaitable<UserSettings> UserRepositoryImpl::getStoredUserSettings() {
  co_return userSettingsMapper_->map(co_await local_->getUser());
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
  if (auto held = held_->current()) co_return HeldAccount::answer(held->user).roles;
  co_return (co_await local_->getUser()).roles;
}

asio::awaitable<UserPermissions> UserRepositoryImpl::getPermissions() {
  if (auto held = held_->current()) {
    co_return userPermissionsMapper_->map(HeldAccount::answer(held->permissions));
  }
  co_return userPermissionsMapper_->map(co_await local_->getPermissions());
}

runtime::Flow<Account> UserRepositoryImpl::subscribeAccount() {
  // Decided when asked: a check collects the stream at once.
  auto accounts = local_->subscribeAccount();
  if (auto held = held_->current()) {
    accounts = runtime::Flow<AccountData>([held](runtime::Emitter<AccountData> emit) {
      return emitHeldAccount(held, std::move(emit));
    });
  }
  return accounts.map(
      [mapper = accountMapper_](const AccountData& data) { return mapper->map(data); });
}

asio::awaitable<UserSettings> UserRepositoryImpl::getUserSettings() {
  if (auto held = held_->current()) {
    co_return userSettingsMapper_->map(HeldAccount::answer(held->user));
  }
  co_return userSettingsMapper_->map(co_await local_->getUser());
}

asio::awaitable<void> UserRepositoryImpl::loadProfileQuestionOptional(int32_t setupId) {
  co_await local_->setUserQuestionOptional(
      co_await remote_->isAnsweringCustomQuestionOptional(setupId));
}

asio::awaitable<AppSettings> UserRepositoryImpl::getAppSettings() {
  if (auto held = held_->current()) {
    co_return appSettingsMapper_->map(HeldAccount::answer(held->appSettings));
  }
  co_return appSettingsMapper_->map(co_await local_->getAppSettings());
}

asio::awaitable<Features> UserRepositoryImpl::getFeatures() {
  if (auto held = held_->current()) {
    co_return featuresMapper_->map(HeldAccount::answer(held->features));
  }
  co_return featuresMapper_->map(co_await local_->getFeatures());
}

asio::awaitable<void> UserRepositoryImpl::loadPermissions() {
  co_await local_->savePermissions(co_await remote_->getUserPermissions());
}

asio::awaitable<void> UserRepositoryImpl::loadProfile() {
  UserData user = co_await remote_->getProfile();
  const AccountData account{.accountId = user.id, .isUniversal = user.isUniversalUser};
  // An account that is not universal has no subsidiaries: none cached for another account (a
  // sign-in without a logout before it) may be shown as this one's.
  co_await local_->saveProfile(std::move(user), account, !account.isUniversal);
}

runtime::Flow<User> UserRepositoryImpl::subscribeUser() {
  return local_->subscribeUser().map(
      [mapper = userMapper_](const UserData& data) { return mapper->map(data); });
}

asio::awaitable<int32_t> UserRepositoryImpl::getUserId() {
  if (auto held = held_->current()) co_return HeldAccount::answer(held->user).id;
  co_return co_await local_->getUserId();
}

asio::awaitable<void> UserRepositoryImpl::clearProfileData() {
  // Tokens first: from here on the user counts as signed out, whatever else fails.
  co_await clearTokenStore(&AuthSettings::clear);
  co_await local_->clearAllTables();
  co_await local_->deleteQuestionOptional();
  co_await local_->deleteDashboardId();
}

asio::awaitable<void> UserRepositoryImpl::clearProfileDataForLogout() {
  std::exception_ptr failure;
  try {
    co_await clearTokenStore(&AuthSettings::clearForLogout);
  } catch (const platform::SettingsStoreException&) {
    // Only the settings failed: the tokens are gone, and so must be the account they signed in.
    failure = std::current_exception();
  }
  // Past the tokens, every step is tried: the user is signed out already.
  using Step = asio::awaitable<void> (UserLocalDataSource::*)();
  const Step steps[] = {&UserLocalDataSource::clearAllTables,
                        &UserLocalDataSource::deleteQuestionOptional,
                        &UserLocalDataSource::deleteDashboardId};
  for (const Step step : steps) {
    try {
      co_await (local_.get()->*step)();
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
  }
  if (failure) std::rethrow_exception(failure);
}

asio::awaitable<void> UserRepositoryImpl::clearTokenStore(void (AuthSettings::*clear)()) {
  // A refresh that outlived the operation which started it would otherwise store a live token
  // pair after the wipe. Held only around the token store: later refreshes find it empty.
  TokenRefreshLock::Guard refreshing;
  if (refreshLock_) refreshing = co_await refreshLock_->lock();
  (authSettings_.get()->*clear)();
}

asio::awaitable<void> UserRepositoryImpl::loadSubsidiaries() {
  co_await local_->saveSubsidiaries(co_await remote_->getSubsidiaries());
}

asio::awaitable<bool> UserRepositoryImpl::isQuestionOptional() {
  if (auto held = held_->current()) co_return HeldAccount::answer(held->questionOptional);
  co_return co_await local_->isQuestionOptional();
}

asio::awaitable<void> UserRepositoryImpl::loadAppSettings(int32_t setupId) {
  co_await local_->saveAppSettings(co_await remote_->getAppSettings(setupId));
}

}  // namespace qor
