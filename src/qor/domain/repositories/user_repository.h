#pragma once

#include <boost/asio.hpp>
#include <cstdint>
#include <optional>
#include <vector>

#include "qor/api/features/user/model/response/subscriber.h"
#include "qor/api/features/user/model/response/user.h"
#include "qor/domain/logic/user/model/account.h"
#include "qor/domain/logic/user/model/app_settings.h"
#include "qor/domain/logic/user/model/features.h"
#include "qor/domain/logic/user/model/user_permissions.h"
#include "qor/domain/logic/user/model/user_settings.h"
#include "qor/domain/repositories/account_hold.h"
#include "qor/runtime/flow.h"

namespace qor {

namespace asio = boost::asio;

// The signed-in user's data: loads (one request, then one save of the answer as received),
// reads of the cache mapped to domain and API models, cold streams, and the two wipes of the
// account: the clean-up after a failed load and the host's logout.
// Reads never call the service and loads never read the cache.
//
// Threads: the main queue. Failures: nothing is caught (but where the logout goes on past a
// failure, below); a read of an empty table fails with the cache's failure.
class UserRepository {
 public:
  virtual ~UserRepository() = default;
  UserRepository() = default;
  UserRepository(const UserRepository&) = delete;
  UserRepository& operator=(const UserRepository&) = delete;

  virtual bool isAuthorized() = 0;
  // Whether the account is marked as being replaced (AuthRepository::setAccountIncomplete).
  virtual bool isAccountIncomplete() = 0;
  // What the read guard asks on every access check: isAuthorized, then (for a signed-in user
  // only) isAccountIncomplete. An implementation may answer both from one view of its stores.
  // While this process holds the account (holdCurrentAccount), a marked account counts complete:
  // the reads answer the held one.
  enum class AccountState { kSignedOut, kIncomplete, kComplete };
  virtual AccountState accountState() {
    if (!isAuthorized()) return AccountState::kSignedOut;
    return isAccountIncomplete() ? AccountState::kIncomplete : AccountState::kComplete;
  }
  // For an operation of this process that replaces the cached account (a subscriber switch, a
  // profile reload; the caller holds the account lock): until the returned hold ends, the reads
  // that answer the host from the account (getUserId, getUserSettings, getUserRoles,
  // getPermissions, getFeatures, getAppSettings, the first value of subscribeAccount,
  // isQuestionOptional, and TokenRepository::getToken of a signed-in user) answer the account as
  // it is cached and stored now, and accountState() counts it complete even once the operation
  // marks it. So the host never reads a half-written account: the old one until the operation
  // ends, then the cache as the operation left it (a mark it left refuses again). Holds nothing,
  // and changes nothing, unless a user is signed in to an account that is not marked, or when a
  // hold is held already.
  virtual asio::awaitable<AccountHold> holdCurrentAccount() = 0;
  // The cached user's settings as the cache holds them now, even while a hold answers
  // getUserSettings: for the profile load, which reads back what it has just stored.
  virtual asio::awaitable<UserSettings> getStoredUserSettings() { return getUserSettings(); }
  virtual asio::awaitable<void> setCurrentSubscriber(int32_t subscriberId) = 0;
  virtual runtime::Flow<std::vector<Subscriber>> subscribeSubsidiaries() = 0;
  virtual asio::awaitable<void> loadFeatures() = 0;
  virtual asio::awaitable<std::vector<int32_t>> getUserRoles() = 0;
  virtual asio::awaitable<UserPermissions> getPermissions() = 0;
  virtual runtime::Flow<Account> subscribeAccount() = 0;
  // The cached account, read once; none when no account is cached. Operations read the account
  // (and the subsidiaries and the user) once, never as the first value of a stream: the stream
  // of a row that another process removed never emits.
  virtual asio::awaitable<std::optional<Account>> findAccount() = 0;
  // The cached subsidiaries in ascending id order, read once (on the background worker).
  virtual asio::awaitable<std::vector<Subscriber>> getSubsidiaries() = 0;
  virtual asio::awaitable<UserSettings> getUserSettings() = 0;
  virtual asio::awaitable<void> loadProfileQuestionOptional(int32_t setupId) = 0;
  virtual asio::awaitable<AppSettings> getAppSettings() = 0;
  virtual asio::awaitable<Features> getFeatures() = 0;
  virtual asio::awaitable<void> loadPermissions() = 0;
  // Stores the user, then the account built from it; for an account that is not universal it
  // also empties the cached subsidiaries.
  virtual asio::awaitable<void> loadProfile() = 0;
  virtual runtime::Flow<User> subscribeUser() = 0;
  virtual asio::awaitable<int32_t> getUserId() = 0;
  // The wipe after a failed account load, or of what a sign-in cut short left: tokens and flag
  // first, then every cached profile record. Settings that cannot be read stop it before
  // anything is removed (they may say that a user is signed in); a failing step ends it.
  virtual asio::awaitable<void> clearProfileData() = 0;
  // The host's logout: the same removals, whatever the settings say or whether they can be read.
  // Tokens that cannot be removed end it there, nothing else removed, the user still signed in;
  // past them every step is tried and the first failure thrown at the end.
  virtual asio::awaitable<void> clearProfileDataForLogout() = 0;
  virtual asio::awaitable<void> loadSubsidiaries() = 0;
  virtual asio::awaitable<bool> isQuestionOptional() = 0;
  virtual asio::awaitable<void> loadAppSettings(int32_t setupId) = 0;
};

}  // namespace qor
