/*
 * Implements the fakes as small steps over the shared Backend. Requests go through send() or
 * fetch(), and their answers reach the token store, the cache or the staging area after the
 * request has succeeded, so one that throws leaves them as they were. Loads for the signed-in user
 * write to the cache, loads for a child to the staging area, and finishLoadProfile() moves the
 * staged records over. The fakes meet in this shared state: the token stored by a sign-in decides
 * which profile a later load gets.
 */
#include "domain/support/fake_repositories.h"

#include <stdexcept>
#include <utility>

#include "qor/api/exceptions/sdk_exception.h"
#include "qor/domain/exceptions/core_exception.h"

namespace qor::domain_testing {

namespace {

// Marked noreturn so that require() can dereference its optional right after the check.
[[noreturn]] void noData() { SdkException::CacheException::NoDataException::raise(); }

// Queues the caller behind the work already posted to its executor, which gives other coroutines a
// chance to run in the middle of an operation.
asio::awaitable<void> yieldTurn() {
  co_await asio::post(co_await asio::this_coro::executor, asio::use_awaitable);
}

// Writes a whole token record without parent, as the token store does: the flag and the
// current subscriber id stay.
void storeRecord(TokenStore& t, std::string kind, std::string token, std::string tokenType,
                 std::string refreshToken) {
  t.kind = std::move(kind);
  t.token = std::move(token);
  t.tokenType = std::move(tokenType);
  t.refreshToken = std::move(refreshToken);
  // With no parent left, replaceTokenForUniversalUser() changes nothing and
  // authWithChildSubscriberJwtToken() is refused as unauthorized.
  t.parentToken.clear();
  t.parentTokenType.clear();
  t.parentRefreshToken.clear();
}

// Fails with the injected failure of `name`, if any, before anything changes.
void failIfInjected(Backend& backend, const std::string& name) {
  if (auto failure = backend.failures.find(name); failure != backend.failures.end()) {
    std::rethrow_exception(failure->second);
  }
}

// The snapshot handed out by saveTokens(): a copy of the whole store, so later sign-ins do not
// alter it. Callers see the base type; restoreTokens() casts back to this one.
struct FakeSavedTokens final : AuthRepository::SavedTokens {
  explicit FakeSavedTokens(TokenStore tokens) : tokens(std::move(tokens)) {}
  TokenStore tokens;
};

// Returns a reference into the optional, valid as long as the record is neither replaced nor
// reset; the callers here copy from it before they end.
template <class T>
const T& require(const std::optional<T>& value) {
  if (!value) noData();
  return *value;
}

// A cold flow that emits `read()` once when collected; `read` may throw.
template <class T, class Read>
runtime::Flow<T> flowOf(Read read) {
  // `read` runs inside the collecting coroutine, not when the flow is made: the value is the one
  // cached at collection, and a no-data failure reaches the collector rather than the subscriber
  // call.
  return runtime::Flow<T>(
      [read](runtime::Emitter<T> emit) -> asio::awaitable<void> { co_await emit(read()); });
}

}  // namespace

// ---- FakeAuthRepository

asio::awaitable<void> FakeAuthRepository::replaceTokenForUniversalUser() {
  // Makes the parent's tokens the current ones. The parent fields and the kind stay, so a second
  // call gives the same result. With no kind stored it throws; with a kind but no parent, as after
  // authWithAccessToken(), it leaves the tokens alone.
  backend_.log.push_back("replaceTokenForUniversalUser");
  auto& t = backend_.tokens;
  if (t.kind.empty()) throw std::runtime_error("No token kind stored");
  if (t.parentToken.empty()) co_return;
  t.token = t.parentToken;
  t.tokenType = t.parentTokenType;
  t.refreshToken = t.parentRefreshToken;
  co_return;
}

asio::awaitable<void> FakeAuthRepository::clear() {
  backend_.log.push_back("clearTokens");
  // The subscriber id has to be carried over by hand because the fresh TokenStore would blank it.
  // The authorized and incomplete flags are not carried over and fall back to false.
  const auto subscriber = backend_.tokens.currentSubscriberId;
  backend_.tokens = TokenStore{};
  backend_.tokens.currentSubscriberId = subscriber;
  co_return;
}

void FakeAuthRepository::setIsAuthorized(bool isAuthorized) {
  backend_.log.push_back(isAuthorized ? "setIsAuthorized(true)" : "setIsAuthorized(false)");
  backend_.tokens.isAuthorized = isAuthorized;
}

void FakeAuthRepository::setAuthorizedAndComplete() {
  backend_.log.push_back("setAuthorizedAndComplete");
  backend_.tokens.isAuthorized = true;
  backend_.tokens.accountIncomplete = false;
}

std::unique_ptr<AuthRepository::SavedTokens> FakeAuthRepository::saveTokens() {
  // An empty store cannot be saved: a caller without a stored kind gets an exception instead of a
  // blank snapshot.
  if (backend_.tokens.kind.empty()) throw std::runtime_error("No token kind stored");
  return std::make_unique<FakeSavedTokens>(backend_.tokens);
}

void FakeAuthRepository::restoreTokens(const SavedTokens& saved) {
  // The fake never renews the parent's tokens: the saved ones come back as they were.
  const auto& before = dynamic_cast<const FakeSavedTokens&>(saved).tokens;
  // Puts back the current token set and the subscriber id, for example after a switch to a child
  // went wrong. The parent fields and both flags keep their present values. A snapshot of another
  // type makes the cast above throw std::bad_cast.
  auto& t = backend_.tokens;
  t.kind = before.kind;
  t.token = before.token;
  t.tokenType = before.tokenType;
  t.refreshToken = before.refreshToken;
  t.currentSubscriberId = before.currentSubscriberId;
}

asio::awaitable<void> FakeAuthRepository::authWithAccessToken(FormFields params, std::string,
                                                              std::string) {
  // Recorded before the request, so a test can check the fields even when the sign-in fails.
  lastFields = params;
  co_await backend_.send("authWithAccessToken");
  // Reached after a successful request. The record is written without a parent: issuedToken
  // "parent" gives token "parent", refresh token "parent-refresh" and an empty parentToken.
  storeRecord(backend_.tokens, "bearer", backend_.issuedToken, "Bearer",
              backend_.issuedToken + "-refresh");
}

asio::awaitable<void> FakeAuthRepository::authWithChildSubscriberJwtToken(std::string subscriberId,
                                                                          std::string userAgent) {
  // A child token is asked for with the parent's tokens; an empty parent set is refused.
  const auto parent = backend_.tokens.parentToken;
  // The parent token is read before this wait, so a change made while the request is held does not
  // count. The refusal comes after it, which means that a call without a parent is still logged.
  co_await backend_.send("authWithChildSubscriberJwtToken", subscriberId + "," + userAgent);
  if (parent.empty()) CoreException::Network::Unauthorized::raise();
  auto& t = backend_.tokens;
  // The parent fields are left alone, so another child can be asked for next. Subscriber "12" gets
  // token "child-12" and refresh token "child-12-refresh"; later loads need a profile registered
  // under "child-12", or they are rejected.
  t.kind = "jwt-child-subscriber";
  t.token = "child-" + subscriberId;
  t.tokenType = "Bearer";
  t.refreshToken = t.token + "-refresh";
  t.currentSubscriberId = subscriberId;
}

asio::awaitable<void> FakeAuthRepository::authWithJwtToken(std::string userId, std::string,
                                                           std::string) {
  co_await backend_.send("authWithJwtToken", userId);
  auto& t = backend_.tokens;
  // Read after the request, so a test may change issuedToken while the sign-in is held at a gate.
  const auto token = backend_.issuedToken;
  t.kind = "jwt";
  // The signed-in user is its own parent at first. This is what later allows a child sign-in and
  // the way back through replaceTokenForUniversalUser().
  t.token = t.parentToken = token;
  t.tokenType = t.parentTokenType = "Bearer";
  t.refreshToken = t.parentRefreshToken = token + "-refresh";
}

// ---- FakeUserRepository

asio::awaitable<AccountHold> FakeUserRepository::holdCurrentAccount() { co_return AccountHold(); }

// Returns an empty optional when no account is cached, where subscribeAccount() fails with
// no-data.
asio::awaitable<std::optional<Account>> FakeUserRepository::findAccount() {
  co_return backend_.cache.account;
}

asio::awaitable<std::vector<Subscriber>> FakeUserRepository::getSubsidiaries() {
  std::vector<Subscriber> list;
  // The map is ordered by id, so the list comes out in ascending id order whatever order the
  // service used. An empty cache gives an empty list, not a failure.
  for (const auto& [id, subscriber] : backend_.cache.subsidiaries) list.push_back(subscriber);
  co_return list;
}

asio::awaitable<void> FakeUserRepository::setCurrentSubscriber(int32_t subscriberId) {
  backend_.log.push_back("setCurrentSubscriber(" + std::to_string(subscriberId) + ")");
  failIfInjected(backend_, "setCurrentSubscriber");
  // Visits the whole map so that at most one entry is current. With ids 3 and 5, a call with 5
  // clears 3 and marks 5; an unknown id leaves none marked. The subscriber id in the token store
  // is not touched.
  for (auto& [id, subscriber] : backend_.cache.subsidiaries)
    subscriber.isCurrent = id == subscriberId;
  co_return;
}

runtime::Flow<std::vector<Subscriber>> FakeUserRepository::subscribeSubsidiaries() {
  // Captures the Backend and not the repository, so the flow needs the Backend alone to stay
  // alive.
  return flowOf<std::vector<Subscriber>>([&backend = backend_] {
    std::vector<Subscriber> list;
    for (const auto& [id, subscriber] : backend.cache.subsidiaries) list.push_back(subscriber);
    return list;
  });
}

asio::awaitable<void> FakeUserRepository::loadFeatures() {
  // The fetch ends before the assignment, so a failed or cancelled load keeps the features cached
  // earlier.
  backend_.cache.features = (co_await backend_.fetch("loadFeatures")).features;
}

asio::awaitable<std::vector<int32_t>> FakeUserRepository::getUserRoles() {
  backend_.log.push_back("getUserRoles");
  // Roles are a plain vector in which "none" and "not loaded" look alike; the cached user, written
  // together with them by loadProfile(), tells the two apart. A user without roles gets an empty
  // list, an empty cache the no-data failure.
  require(backend_.cache.user);
  co_return backend_.cache.roles;
}

asio::awaitable<UserPermissions> FakeUserRepository::getPermissions() {
  backend_.log.push_back("getPermissions");
  co_return require(backend_.cache.permissions);
}

runtime::Flow<Account> FakeUserRepository::subscribeAccount() {
  return flowOf<Account>([&backend = backend_] { return require(backend.cache.account); });
}

asio::awaitable<UserSettings> FakeUserRepository::getUserSettings() {
  backend_.log.push_back("getUserSettings");
  co_return require(backend_.cache.settings);
}

asio::awaitable<void> FakeUserRepository::loadProfileQuestionOptional(int32_t setupId) {
  // The setup id goes into the log entry, as in "loadProfileQuestionOptional(70)", but does not
  // choose the answer; the token does.
  backend_.cache.questionOptional =
      (co_await backend_.fetch("loadProfileQuestionOptional", std::to_string(setupId)))
          .questionOptional;
}

asio::awaitable<AppSettings> FakeUserRepository::getAppSettings() {
  backend_.log.push_back("getAppSettings");
  co_return require(backend_.cache.appSettings);
}

asio::awaitable<Features> FakeUserRepository::getFeatures() {
  backend_.log.push_back("getFeatures");
  co_return require(backend_.cache.features);
}

asio::awaitable<void> FakeUserRepository::loadPermissions() {
  backend_.cache.permissions = (co_await backend_.fetch("loadPermissions")).permissions;
}

asio::awaitable<void> FakeUserRepository::loadProfile() {
  // One request fills four records. There is no suspension after it, so other coroutines on the
  // queue never see a new user with old settings.
  const auto profile = co_await backend_.fetch("loadProfile");
  auto& cache = backend_.cache;
  cache.user = profile.user;
  cache.settings = profile.settings;
  cache.roles = profile.roles;
  // Derived here from the user's id and the universal mark. finishLoadProfile() does not replace
  // it, so after a switch to a child the account is still that of the last loadProfile().
  cache.account = Account{profile.user.id, profile.isUniversal};
}

runtime::Flow<User> FakeUserRepository::subscribeUser() {
  return runtime::Flow<User>(
      [&backend = backend_](runtime::Emitter<User> emit) -> asio::awaitable<void> {
        // The cache is looked at once, at collection. A user cached later does not wake a
        // collector that is already waiting below; such a collector ends when it is cancelled.
        if (backend.cache.user) {
          co_await emit(*backend.cache.user);
          co_return;
        }
        // A live query stays open, silent, while no profile is cached.
        asio::steady_timer never(co_await asio::this_coro::executor,
                                 asio::steady_timer::time_point::max());
        co_await never.async_wait(asio::use_awaitable);
      });
}

asio::awaitable<int32_t> FakeUserRepository::getUserId() {
  backend_.log.push_back("getUserId");
  co_return require(backend_.cache.user).id;
}

asio::awaitable<void> FakeUserRepository::clearProfileData() { co_await wipe("clearProfileData"); }

asio::awaitable<void> FakeUserRepository::clearProfileDataForLogout() {
  co_await wipe("clearProfileDataForLogout");
}

asio::awaitable<void> FakeUserRepository::wipe(std::string name) {
  // Logged before the failure check, so an attempted wipe shows up even when it throws.
  backend_.log.push_back(name);
  if (auto failure = backend_.failures.find(name); failure != backend_.failures.end()) {
    std::rethrow_exception(failure->second);
  }
  // The tokens go first, in the same turn as the call, and the cache and staging area follow one
  // turn apart. Work that runs in between can see signed-out tokens beside the old profile, and a
  // test can use that to check the locking around a wipe.
  const auto subscriber = backend_.tokens.currentSubscriberId;
  backend_.tokens = TokenStore{};
  backend_.tokens.currentSubscriberId = subscriber;
  // The real wipe awaits each of its steps.
  co_await yieldTurn();
  backend_.cache = ProfileRecords{};
  co_await yieldTurn();
  backend_.staging = ProfileRecords{};
  // Marks the end of the wipe, so a test can tell whether other calls fell inside it. The space
  // keeps it out of count(): after one full clearProfileData(), count("clearProfileData") is 1.
  backend_.log.push_back(name + " done");
}

asio::awaitable<void> FakeUserRepository::loadSubsidiaries() {
  // The profile in the answer is dropped. The call serves to log the request, apply gates and
  // failures and reject an unknown token; the list itself comes from the Backend.
  co_await backend_.fetch("loadSubsidiaries");
  for (const auto& subscriber : backend_.subsidiaries) {
    // Merges by id: a known subscriber is overwritten, including its current mark, and one missing
    // from the new list stays cached.
    backend_.cache.subsidiaries[subscriber.id] = subscriber;
  }
}

asio::awaitable<bool> FakeUserRepository::isQuestionOptional() {
  backend_.log.push_back("isQuestionOptional");
  // A value that was never loaded reads as false here, unlike the getters that fail with no-data.
  co_return backend_.cache.questionOptional.value_or(false);
}

asio::awaitable<void> FakeUserRepository::loadAppSettings(int32_t setupId) {
  backend_.cache.appSettings =
      (co_await backend_.fetch("loadAppSettings", std::to_string(setupId))).appSettings;
}

// ---- FakeChildUserRepository

asio::awaitable<void> FakeChildUserRepository::finishLoadProfile() {
  // Publishes the staged child profile. Nothing suspends between the checks and the end, so the
  // cache changes in one piece as seen from the queue, and a failure leaves both areas as they
  // were.
  backend_.log.push_back("finishLoadProfile");
  failIfInjected(backend_, "finishLoadProfile");
  auto& staged = backend_.staging;
  auto& cache = backend_.cache;
  // The user, features and permissions must be staged first. Settings and roles need no check of
  // their own because loadProfile() stages them together with the user.
  if (!staged.user || !staged.features || !staged.permissions) {
    throw std::runtime_error("Child profile not staged");
  }
  cache.user = staged.user;
  cache.settings = staged.settings;
  cache.roles = staged.roles;
  cache.features = staged.features;
  cache.permissions = staged.permissions;
  // These three are optional: one that was not staged keeps the value already in the cache, which
  // may belong to the previous profile.
  if (staged.questionOptional) cache.questionOptional = staged.questionOptional;
  if (staged.dashboardId) cache.dashboardId = staged.dashboardId;
  if (staged.appSettings) cache.appSettings = staged.appSettings;
  // Emptied so that a second call without new loads fails instead of publishing the same child
  // again.
  staged = ProfileRecords{};
  co_return;
}

asio::awaitable<UserSettings> FakeChildUserRepository::getUserSettings() {
  backend_.log.push_back("child.getUserSettings");
  // A missing staged record is reported as a plain runtime_error, not as the cache's no-data
  // failure.
  if (!backend_.staging.settings) throw std::runtime_error("Child profile not staged");
  co_return *backend_.staging.settings;
}

asio::awaitable<void> FakeChildUserRepository::loadProfileQuestionOptional(int32_t setupId) {
  // The "child." prefix keeps these calls apart from the user's own in the log, the gates and the
  // failures: holding "loadProfile" does not hold "child.loadProfile".
  backend_.staging.questionOptional =
      (co_await backend_.fetch("child.loadProfileQuestionOptional", std::to_string(setupId)))
          .questionOptional;
}

asio::awaitable<void> FakeChildUserRepository::loadProfilePermissions() {
  backend_.staging.permissions =
      (co_await backend_.fetch("child.loadProfilePermissions")).permissions;
}

asio::awaitable<void> FakeChildUserRepository::loadProfile() {
  // Stages no account, even though the answer carries the universal mark.
  const auto profile = co_await backend_.fetch("child.loadProfile");
  backend_.staging.user = profile.user;
  backend_.staging.settings = profile.settings;
  backend_.staging.roles = profile.roles;
}

asio::awaitable<void> FakeChildUserRepository::loadProfileDashboardSettings(int32_t subscriberId,
                                                                            int32_t setupId) {
  // Both ids are logged in one entry: subscriber 5 with setup 50 gives
  // "child.loadProfileDashboardSettings(5,50)".
  backend_.staging.dashboardId =
      (co_await backend_.fetch("child.loadProfileDashboardSettings",
                               std::to_string(subscriberId) + "," + std::to_string(setupId)))
          .dashboardId;
}

asio::awaitable<void> FakeChildUserRepository::loadProfileFeatures() {
  backend_.staging.features = (co_await backend_.fetch("child.loadProfileFeatures")).features;
}

asio::awaitable<void> FakeChildUserRepository::loadAppSettings(int32_t setupId) {
  backend_.staging.appSettings =
      (co_await backend_.fetch("child.loadAppSettings", std::to_string(setupId))).appSettings;
}

asio::awaitable<void> FakeChildUserRepository::clearStagedProfile() {
  backend_.log.push_back("child.clearStagedProfile");
  backend_.staging = ProfileRecords{};
  co_return;
}

// ---- FakeTokenRepository

asio::awaitable<void> FakeTokenRepository::saveParentJwtToken(std::string currentUserToken,
                                                              std::string currentUserTokenType,
                                                              std::string currentUserRefreshToken,
                                                              std::string parentUserToken,
                                                              std::string parentUserRefreshToken,
                                                              std::string parentUserTokenType) {
  backend_.log.push_back("saveParentJwtToken");
  auto& t = backend_.tokens;
  t.kind = "jwt-child-subscriber";
  t.token = std::move(currentUserToken);
  t.tokenType = std::move(currentUserTokenType);
  t.refreshToken = std::move(currentUserRefreshToken);
  t.parentToken = std::move(parentUserToken);
  // The parent's refresh token comes before its type in the parameters, the reverse of the current
  // user's set. They are all strings, so a swapped pair would compile.
  t.parentRefreshToken = std::move(parentUserRefreshToken);
  t.parentTokenType = std::move(parentUserTokenType);
  co_return;
}

asio::awaitable<QorSdkToken> FakeTokenRepository::getToken() {
  backend_.log.push_back("getToken");
  const auto& t = backend_.tokens;
  // The refresh token is the first member and the type joined with the token the second, such as
  // "Bearer parent". An empty store does not fail; it gives an empty refresh token and a single
  // space.
  co_return QorSdkToken{t.refreshToken, t.tokenType + " " + t.token};
}

asio::awaitable<void> FakeTokenRepository::refreshToken(std::string userAgent,
                                                        std::string baseAuthorization) {
  co_await backend_.send("refreshToken", userAgent + "," + baseAuthorization);
  // Renews the current pair alone. The kind, the token type and the parent's tokens stay, so after
  // a renewal the parent may still hold the earlier token.
  auto& t = backend_.tokens;
  t.token = backend_.issuedToken;
  t.refreshToken = backend_.issuedToken + "-refresh";
}

asio::awaitable<void> FakeTokenRepository::saveJwtToken(std::string token, std::string tokenType,
                                                        std::string refreshToken) {
  // Adds no log entry, so a test sees this save in the token store. Unlike authWithJwtToken(), it
  // leaves the parent empty.
  storeRecord(backend_.tokens, "jwt", std::move(token), std::move(tokenType),
              std::move(refreshToken));
  co_return;
}

asio::awaitable<void> FakeTokenRepository::saveAccessToken(std::string token, std::string tokenType,
                                                           std::string refreshToken) {
  backend_.log.push_back("saveAccessToken");
  storeRecord(backend_.tokens, "bearer", std::move(token), std::move(tokenType),
              std::move(refreshToken));
  co_return;
}

// ---- FakeSsoRepository, FakeDeviceRepository, FakeToolsRepository

asio::awaitable<std::string> FakeSsoRepository::auth(std::string ssoId) {
  co_await backend_.send("ssoAuth", ssoId);
  // Read once the request is through, so the address set at that moment is returned.
  co_return backend_.ssoUrl;
}

asio::awaitable<void> FakeSsoRepository::registration(std::string ssoId,
                                                      std::string clientIdentifier,
                                                      std::string clientDescription) {
  co_await backend_.send("ssoRegistration",
                         ssoId + "," + clientIdentifier + "," + clientDescription);
}

asio::awaitable<std::string> FakeDeviceRepository::getUniqueId() {
  backend_.log.push_back("getUniqueId");
  // The turn given up before the read lets two callers overlap: without a lock both can find no id
  // and both go on to make one.
  co_await yieldTurn();
  co_return stored;
}

asio::awaitable<void> FakeDeviceRepository::saveUniqueId(std::string uniqueId) {
  backend_.log.push_back("saveUniqueId(" + uniqueId + ")");
  // The id is logged at once but stored a turn later, so a reader that gets in between still sees
  // the old one.
  co_await yieldTurn();
  stored = std::move(uniqueId);
}

asio::awaitable<void> FakeToolsRepository::updateUrls(ConfigurationBaseUrlsParams urls) {
  backend_.log.push_back("updateUrls");
  // Appended rather than replaced, so a test can check how often and in what order the urls were
  // updated.
  stored.push_back(std::move(urls));
  co_return;
}

// ---- FakeFailureMapper

std::exception_ptr FakeFailureMapper::map(std::exception_ptr failure) const {
  ++calls;
  backend_.log.push_back("map:" + name_);
  // A null answer from `special` means "not mine" and falls through to the general rules.
  if (special) {
    if (auto answer = special(failure)) return answer;
  }
  try {
    // `failure` must not be null, since rethrowing a null pointer is undefined. An SdkException
    // comes back as the very same pointer, so isSame() holds for it.
    std::rethrow_exception(failure);
  } catch (const SdkException&) {
    return failure;
  } catch (const Failure& f) {
    // A Failure may have no message, in which case the text is empty. The original goes along as
    // the cause, so unknownCause() can find it. A runtime_error("No token kind stored") takes the
    // next branch and keeps its text.
    return std::make_exception_ptr(
        SdkException::UnknownException(f.message().value_or(""), failure));
  } catch (const std::exception& e) {
    return std::make_exception_ptr(SdkException::UnknownException(e.what(), failure));
  } catch (...) {
    return std::make_exception_ptr(SdkException::UnknownException("", failure));
  }
}

}  // namespace qor::domain_testing
