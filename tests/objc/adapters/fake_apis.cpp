/*
 * Gives the tests scripted API objects whose answers, delays and failures come from a
 * FakeBehaviour that the fakes can share. A one-shot operation awaits run() with its journal text
 * and then reads any answer from that object, so the text is both the record of the call and the
 * key under which a test sets a failure for it. The two subscribe methods journal at once and
 * return a stream from LiveValues, which the test feeds and fails separately.
 */
#include "objc/adapters/fake_apis.h"

#include <utility>

#include "qor/runtime/conflated_signal.h"
#include "runtime/runtime_test_support.h"

namespace qor::objc::testing {

namespace {

// Each post hands control back to the executor before going on, so other queued work can run; with
// 0 nothing is posted.
asio::awaitable<void> turns(int count) {
  for (int i = 0; i < count; ++i) {
    co_await asio::post(co_await asio::this_coro::executor, asio::use_awaitable);
  }
}

// Records the call, waits, and raises the failure set (if any).
asio::awaitable<void> run(FakeBehaviour& b, std::string call) {
  // Journaled before the waits, so overlapping operations appear in the order they started.
  b.calls.push_back(call);
  co_await turns(b.waits);
  // Looked up after the waits, so a failure set while the call is pending still counts. One set
  // for the exact text, such as "setCurrentSubscriber(7)", wins over the general one.
  if (auto it = b.failing.find(call); it != b.failing.end()) std::rethrow_exception(it->second);
  if (b.failure) std::rethrow_exception(b.failure);
}

}  // namespace

template <class T>
struct LiveValues<T>::State {
  std::vector<T> values;
  std::exception_ptr failure;
  // Weak, because each collection owns its signal: the entry expires when that collection ends and
  // stays in the list, where wake() passes over it.
  std::vector<std::weak_ptr<runtime::ConflatedSignal>> waiting;
  int collections = 0;

  void wake() {
    for (auto& weak : waiting) {
      if (auto signal = weak.lock()) signal->notify();
    }
  }
};

template <class T>
LiveValues<T>::LiveValues() : state_(std::make_shared<State>()) {}

template <class T>
void LiveValues<T>::push(T value) {
  state_->values.push_back(std::move(value));
  state_->wake();
}

template <class T>
void LiveValues<T>::fail(std::exception_ptr failure) {
  state_->failure = std::move(failure);
  state_->wake();
}

template <class T>
int LiveValues<T>::collections() const {
  return state_->collections;
}

namespace {

// One collection: replays the stored values from index 0, then alternates between waiting and
// catching up. `state` is taken by value, so the coroutine keeps it alive even after the
// LiveValues is gone.
template <class T, class State>
asio::awaitable<void> feed(std::shared_ptr<State> state, runtime::Emitter<T> emit) {
  auto signal = std::make_shared<runtime::ConflatedSignal>();
  state->waiting.push_back(signal);
  ++state->collections;
  // Lowers the count however the coroutine ends, by a raised failure or by its frame being
  // destroyed, as the loop below has no normal exit.
  struct Count {
    State& state;
    ~Count() { --state.collections; }
  } count{*state};
  // The size is read again after every emit, since a push may come while the collector is busy.
  // With 2 values stored and a third pushed during the second emit, `next` reaches 3 before the
  // wait.
  for (std::size_t next = 0;;) {
    while (next < state->values.size()) co_await emit(state->values[next++]);
    // Checked once the values are used up, so those pushed before fail() are still delivered
    // first, even to a collection begun after it.
    if (state->failure) std::rethrow_exception(state->failure);
    co_await signal->wait();
  }
}

}  // namespace

template <class T>
runtime::Flow<T> LiveValues<T>::flow() const {
  return runtime::Flow<T>(
      [state = state_](runtime::Emitter<T> emit) { return feed<T>(state, std::move(emit)); });
}

// The members are defined in this .cpp, so each element type needs a line here and the matching
// extern line in the header.
template class LiveValues<User>;
template class LiveValues<std::vector<Subscriber>>;

asio::awaitable<void> FakeQorAuth::authWithAuthenticationCode(std::string authenticationCode) {
  co_await run(*b_, "authWithAuthenticationCode(" + authenticationCode + ")");
}

asio::awaitable<void> FakeQorAuth::authWithUserId(std::string userId, std::string password) {
  co_await run(*b_, "authWithUserId(" + userId + ", " + password + ")");
}

asio::awaitable<SsoAuthState> FakeQorAuth::authWithSSOId(std::string ssoId) {
  co_await run(*b_, "authWithSSOId(" + ssoId + ")");
  co_return b_->ssoState;
}

asio::awaitable<void> FakeQorAuth::authWithClientId() { co_await run(*b_, "authWithClientId()"); }

asio::awaitable<void> FakeQorAuthorizedUser::setCurrentSubscriber(int32_t subscriberId) {
  co_await run(*b_, "setCurrentSubscriber(" + std::to_string(subscriberId) + ")");
}

runtime::Flow<std::vector<Subscriber>> FakeQorAuthorizedUser::subscribeSubsidiaries() {
  // No run() here, so `waits`, `failure` and `failing` do not touch the stream;
  // subsidiaries.fail() is what fails it.
  b_->calls.push_back("subscribeSubsidiaries()");
  return subsidiaries.flow();
}

asio::awaitable<void> FakeQorAuthorizedUser::refreshUserProfile() {
  co_await run(*b_, "refreshUserProfile()");
}

runtime::Flow<User> FakeQorAuthorizedUser::subscribeUser() {
  b_->calls.push_back("subscribeUser()");
  return users.flow();
}

asio::awaitable<int32_t> FakeQorAuthorizedUser::getDefaultUserSetupId() {
  co_await run(*b_, "getDefaultUserSetupId()");
  co_return b_->defaultUserSetupId;
}

asio::awaitable<int32_t> FakeQorAuthorizedUser::getUserId() {
  co_await run(*b_, "getUserId()");
  co_return b_->userId;
}

asio::awaitable<void> FakeQorAuthorizedUser::logout() { co_await run(*b_, "logout()"); }

asio::awaitable<bool> FakeQorAuthorizedUser::isQuestionOptional() {
  co_await run(*b_, "isQuestionOptional()");
  // `answer` also serves isAuthorized() and the three access checks.
  co_return b_->answer;
}

asio::awaitable<bool> FakeQorUnauthorizedUser::isAuthorized() {
  co_await run(*b_, "isAuthorized()");
  co_return b_->answer;
}

asio::awaitable<bool> FakeQorUserAccess::isFeatureEnabled(FeatureParams feature) {
  co_await run(*b_, "isFeatureEnabled(" + std::string(enumName(feature)) + ")");
  co_return b_->answer;
}

asio::awaitable<bool> FakeQorUserAccess::isPermissionGranted(UserPermissionParams permission) {
  co_await run(*b_, "isPermissionGranted(" + std::string(enumName(permission)) + ")");
  co_return b_->answer;
}

asio::awaitable<bool> FakeQorUserAccess::isAppSettingsEnabled(AppSettingParams setting) {
  co_await run(*b_, "isAppSettingsEnabled(" + std::string(enumName(setting)) + ")");
  co_return b_->answer;
}

asio::awaitable<QorSdkToken> FakeQorToken::getToken() {
  co_await run(*b_, "getToken()");
  co_return b_->token;
}

asio::awaitable<QorSdkToken> FakeQorToken::refreshToken() {
  co_await run(*b_, "refreshToken()");
  co_return b_->token;
}

asio::awaitable<void> FakeQorMigration::migration(ConfigurationMigrationParams params) {
  // A key in `failing` must have these three fields in this order; a defaultSubscribeId of -1
  // makes the text end in ", -1)".
  co_await run(*b_, "migration(" + std::string(enumName(params.migrationType)) + ", " +
                        params.token + ", " + std::to_string(params.defaultSubscribeId) + ")");
}

asio::awaitable<void> FakeQorTools::setupUrls(ConfigurationBaseUrlsParams baseUrls) {
  co_await run(
      *b_, "setupUrls(" + baseUrls.hvUnAuthorizedUrl + ", " + baseUrls.jwtAuthorizationUrl + ")");
}

namespace {
// Ending in the method's own name lets a test tell a URL taken from the wrong method.
std::string url(const char* name) { return std::string("https://base.example/") + name; }
}  // namespace

std::string FakeUrlProvider::provideSso() const { return url("provideSso"); }
std::string FakeUrlProvider::provideRefreshJwtToken() const {
  return url("provideRefreshJwtToken");
}
std::string FakeUrlProvider::provideUserProfile() const { return url("provideUserProfile"); }
std::string FakeUrlProvider::provideSubsidiaries() const { return url("provideSubsidiaries"); }
std::string FakeUrlProvider::provideRetrieveAccessToken() const {
  return url("provideRetrieveAccessToken");
}
std::string FakeUrlProvider::provideUserPermissions() const {
  return url("provideUserPermissions");
}
std::vector<std::string> FakeUrlProvider::provideAuthorizationUrls() const {
  return {url("signed-1"), url("signed-2")};
}
std::string FakeUrlProvider::provideRefreshToken() const { return url("provideRefreshToken"); }
std::string FakeUrlProvider::provideRequestSetup() const { return url("provideRequestSetup"); }
std::string FakeUrlProvider::provideDashboardUserSettings() const {
  return url("provideDashboardUserSettings");
}
std::string FakeUrlProvider::provideSsoClientRegistration() const {
  return url("provideSsoClientRegistration");
}
std::string FakeUrlProvider::provideFeatures() const { return url("provideFeatures"); }
std::vector<std::string> FakeUrlProvider::provideUnAuthorizationUrls() const {
  return {url("open-1"), url("open-2")};
}
std::string FakeUrlProvider::provideRetrieveJwtToken() const {
  return url("provideRetrieveJwtToken");
}
std::string FakeUrlProvider::provideDashboardSettings() const {
  return url("provideDashboardSettings");
}
std::string FakeUrlProvider::provideStoreListForSubscriber() const {
  return url("provideStoreListForSubscriber");
}

User sampleUser(int32_t id) {
  // Positional, so the values must follow the declared field order of User.
  return User{id, "jane", "Jane Doe", "jane@example.com", {{1, "main"}}, false, 2500.0f, 1, 3, 4};
}

Subscriber sampleSubscriber(int32_t id, bool isCurrent) {
  return Subscriber{id, "North", "Main site", isCurrent};
}

bool isCancellation(const std::exception_ptr& failure) {
  return runtime::testing::isAborted(failure);
}

}  // namespace qor::objc::testing
