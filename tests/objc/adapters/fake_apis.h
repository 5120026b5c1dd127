#pragma once

// C++ API objects for the Objective-C surface's tests: every operation records its call (name and
// arguments, in call order, in a shared journal), waits `waits` turns, then answers the value set
// for it or raises the failure set for all. Their coroutines live in fake_apis.cpp, as every
// coroutine must, away from the Objective-C++ tests. Main thread.

#include <any>
#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qor/api/features/auth/qor_auth.h"
#include "qor/api/features/migration/qor_migration.h"
#include "qor/api/features/token/qor_token.h"
#include "qor/api/features/tools/qor_tools.h"
#include "qor/api/features/user/qor_authorized_user.h"
#include "qor/api/features/user/qor_unauthorized_user.h"
#include "qor/api/features/user/qor_user_access.h"
#include "qor/data/core/providers/url_provider.h"
#include "qor/runtime/flow.h"

namespace qor::objc::testing {

// What every fake answers, and the journal of the calls made.
struct FakeBehaviour {
  int waits = 0;
  // Raised by every operation when set.
  std::exception_ptr failure;
  // Raised by the calls journaled with these texts.
  std::map<std::string, std::exception_ptr> failing;
  std::vector<std::string> calls;

  SsoAuthState ssoState = SsoAuthState::SsoUrl{"https://idp.example/sso"};
  QorSdkToken token{"token-1", "Bearer token-1"};
  int32_t userId = -7;
  int32_t defaultUserSetupId = 12;
  bool answer = true;
};

// Values fed by the test to every collection of a stream: each collection gets the values so far,
// then every value pushed later, until the stream is failed. Never ends otherwise.
template <class T>
class LiveValues {
 public:
  LiveValues();
  void push(T value);
  void fail(std::exception_ptr failure);
  runtime::Flow<T> flow() const;
  // Collections running now.
  int collections() const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

extern template class LiveValues<User>;
extern template class LiveValues<std::vector<Subscriber>>;

class FakeQorAuth : public QorAuth {
 public:
  explicit FakeQorAuth(std::shared_ptr<FakeBehaviour> behaviour) : b_(std::move(behaviour)) {}
  asio::awaitable<void> authWithAuthenticationCode(std::string authenticationCode) override;
  asio::awaitable<void> authWithUserId(std::string userId, std::string password) override;
  asio::awaitable<SsoAuthState> authWithSSOId(std::string ssoId) override;
  asio::awaitable<void> authWithClientId() override;

 private:
  std::shared_ptr<FakeBehaviour> b_;
};

class FakeQorAuthorizedUser : public QorAuthorizedUser {
 public:
  explicit FakeQorAuthorizedUser(std::shared_ptr<FakeBehaviour> behaviour)
      : b_(std::move(behaviour)) {}
  asio::awaitable<void> setCurrentSubscriber(int32_t subscriberId) override;
  runtime::Flow<std::vector<Subscriber>> subscribeSubsidiaries() override;
  asio::awaitable<void> refreshUserProfile() override;
  runtime::Flow<User> subscribeUser() override;
  asio::awaitable<int32_t> getDefaultUserSetupId() override;
  asio::awaitable<int32_t> getUserId() override;
  asio::awaitable<void> logout() override;
  asio::awaitable<bool> isQuestionOptional() override;

  LiveValues<User> users;
  LiveValues<std::vector<Subscriber>> subsidiaries;

 private:
  std::shared_ptr<FakeBehaviour> b_;
};

class FakeQorUnauthorizedUser : public QorUnauthorizedUser {
 public:
  explicit FakeQorUnauthorizedUser(std::shared_ptr<FakeBehaviour> behaviour)
      : b_(std::move(behaviour)) {}
  asio::awaitable<bool> isAuthorized() override;

 private:
  std::shared_ptr<FakeBehaviour> b_;
};

class FakeQorUserAccess : public QorUserAccess {
 public:
  explicit FakeQorUserAccess(std::shared_ptr<FakeBehaviour> behaviour) : b_(std::move(behaviour)) {}
  asio::awaitable<bool> isFeatureEnabled(FeatureParams feature) override;
  asio::awaitable<bool> isPermissionGranted(UserPermissionParams permission) override;
  asio::awaitable<bool> isAppSettingsEnabled(AppSettingParams setting) override;

 private:
  std::shared_ptr<FakeBehaviour> b_;
};

class FakeQorToken : public QorToken {
 public:
  explicit FakeQorToken(std::shared_ptr<FakeBehaviour> behaviour) : b_(std::move(behaviour)) {}
  asio::awaitable<QorSdkToken> getToken() override;
  asio::awaitable<QorSdkToken> refreshToken() override;

 private:
  std::shared_ptr<FakeBehaviour> b_;
};

class FakeQorMigration : public QorMigration {
 public:
  explicit FakeQorMigration(std::shared_ptr<FakeBehaviour> behaviour) : b_(std::move(behaviour)) {}
  asio::awaitable<void> migration(ConfigurationMigrationParams params) override;

 private:
  std::shared_ptr<FakeBehaviour> b_;
};

class FakeQorTools : public QorTools {
 public:
  explicit FakeQorTools(std::shared_ptr<FakeBehaviour> behaviour) : b_(std::move(behaviour)) {}
  asio::awaitable<void> setupUrls(ConfigurationBaseUrlsParams baseUrls) override;

 private:
  std::shared_ptr<FakeBehaviour> b_;
};

// Each URL is its own name after "https://base.example/"; the two lists hold two entries each.
class FakeUrlProvider : public UrlProvider {
 public:
  std::string provideSso() const override;
  std::string provideRefreshJwtToken() const override;
  std::string provideUserProfile() const override;
  std::string provideSubsidiaries() const override;
  std::string provideRetrieveAccessToken() const override;
  std::string provideUserPermissions() const override;
  std::vector<std::string> provideAuthorizationUrls() const override;
  std::string provideRefreshToken() const override;
  std::string provideRequestSetup() const override;
  std::string provideDashboardUserSettings() const override;
  std::string provideSsoClientRegistration() const override;
  std::string provideFeatures() const override;
  std::vector<std::string> provideUnAuthorizationUrls() const override;
  std::string provideRetrieveJwtToken() const override;
  std::string provideDashboardSettings() const override;
  std::string provideStoreListForSubscriber() const override;
};

// A user with this id (the other fields fixed), and a subsidiary.
User sampleUser(int32_t id);
Subscriber sampleSubscriber(int32_t id, bool isCurrent);

// Whether `failure` is the cancellation of a task (C++ side, where it can be looked at).
bool isCancellation(const std::exception_ptr& failure);

}  // namespace qor::objc::testing
