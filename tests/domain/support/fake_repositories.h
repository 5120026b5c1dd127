#pragma once

// Fakes of the repository interfaces, the device provider and the failure mapper, all over one
// Backend (see fake_backend.h). They behave as the real ones promise: loads are one request then
// one save, reads of an empty cache fail with the cache's no-data failure, the logout wipe
// clears the token store, the flag, the cache and the staging area.

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "domain/support/fake_backend.h"
#include "qor/domain/common/failure_mapper.h"
#include "qor/domain/device/device_provider.h"
#include "qor/domain/repositories/auth_repository.h"
#include "qor/domain/repositories/child_user_repository.h"
#include "qor/domain/repositories/device_repository.h"
#include "qor/domain/repositories/sso_repository.h"
#include "qor/domain/repositories/token_repository.h"
#include "qor/domain/repositories/tools_repository.h"
#include "qor/domain/repositories/user_repository.h"

namespace qor::domain_testing {

// Signs in and edits the token store. The flag accessors are plain calls that take effect at once,
// while the sign-ins wait for a fake request and write their tokens after it.
class FakeAuthRepository final : public AuthRepository {
 public:
  // The Backend is not owned and must outlive the repository and the coroutines started from it.
  // The same holds for the other fakes built over one.
  explicit FakeAuthRepository(Backend& backend) : backend_(backend) {}

  asio::awaitable<void> replaceTokenForUniversalUser() override;
  bool isAuthorized() override { return backend_.tokens.isAuthorized; }
  asio::awaitable<void> clear() override;
  void setIsAuthorized(bool isAuthorized) override;
  bool isAccountIncomplete() override { return backend_.tokens.accountIncomplete; }
  // Leaves no log entry, unlike setIsAuthorized(); a test checks the flag itself.
  void setAccountIncomplete(bool isIncomplete) override {
    backend_.tokens.accountIncomplete = isIncomplete;
  }
  void setAuthorizedAndComplete() override;
  std::string currentSubscriberId() override { return backend_.tokens.currentSubscriberId; }
  std::unique_ptr<SavedTokens> saveTokens() override;
  void restoreTokens(const SavedTokens& saved) override;
  asio::awaitable<void> authWithAccessToken(FormFields params, std::string userAgent,
                                            std::string baseAuthorization) override;
  asio::awaitable<void> authWithChildSubscriberJwtToken(std::string subscriberId,
                                                        std::string userAgent) override;
  asio::awaitable<void> authWithJwtToken(std::string userId, std::string password,
                                         std::string baseAuthorization) override;

  // The last form fields sent to the token endpoint.
  FormFields lastFields;

 private:
  Backend& backend_;
};

// Loads the signed-in user's records into the cache and reads them back. The load methods send a
// request; the getters answer from the cache alone, so a getter called before its load fails or
// gives an empty or default value, depending on the record.
class FakeUserRepository final : public UserRepository {
 public:
  explicit FakeUserRepository(Backend& backend) : backend_(backend) {}

  bool isAuthorized() override { return backend_.tokens.isAuthorized; }
  bool isAccountIncomplete() override { return backend_.tokens.accountIncomplete; }
  // Holds nothing: the fake's profile has no half-written state to hide.
  asio::awaitable<AccountHold> holdCurrentAccount() override;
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
  // Both wipes log their name, wipe alike and fail under their name.
  asio::awaitable<void> clearProfileData() override;
  asio::awaitable<void> clearProfileDataForLogout() override;
  asio::awaitable<void> loadSubsidiaries() override;
  asio::awaitable<bool> isQuestionOptional() override;
  asio::awaitable<void> loadAppSettings(int32_t setupId) override;

 private:
  // Shared body of the two wipes. `name` is the log entry and also the key under which a failure
  // is looked up. It is taken by value because the coroutine needs it after its suspensions.
  asio::awaitable<void> wipe(std::string name);

  Backend& backend_;
};

// Loads a child's profile beside the cached one. The records stay in the staging area, out of
// sight of FakeUserRepository, until finishLoadProfile() publishes them or clearStagedProfile()
// drops them. The loads are answered by the current token, so the child's token has to be in place
// first.
class FakeChildUserRepository final : public ChildUserRepository {
 public:
  explicit FakeChildUserRepository(Backend& backend) : backend_(backend) {}

  asio::awaitable<void> finishLoadProfile() override;
  asio::awaitable<UserSettings> getUserSettings() override;
  asio::awaitable<void> loadProfileQuestionOptional(int32_t setupId) override;
  asio::awaitable<void> loadProfilePermissions() override;
  asio::awaitable<void> loadProfile() override;
  asio::awaitable<void> loadProfileDashboardSettings(int32_t subscriberId,
                                                     int32_t setupId) override;
  asio::awaitable<void> loadProfileFeatures() override;
  asio::awaitable<void> loadAppSettings(int32_t setupId) override;
  asio::awaitable<void> clearStagedProfile() override;

 private:
  Backend& backend_;
};

// Writes token sets straight into the store that FakeAuthRepository uses. Of its methods,
// refreshToken() alone goes through a fake request and can be held or made to fail by name.
class FakeTokenRepository final : public TokenRepository {
 public:
  explicit FakeTokenRepository(Backend& backend) : backend_(backend) {}

  asio::awaitable<void> saveParentJwtToken(std::string currentUserToken,
                                           std::string currentUserTokenType,
                                           std::string currentUserRefreshToken,
                                           std::string parentUserToken,
                                           std::string parentUserRefreshToken,
                                           std::string parentUserTokenType) override;
  // Returns the stored set as it is, without renewing it.
  asio::awaitable<QorSdkToken> getToken() override;
  asio::awaitable<void> refreshToken(std::string userAgent, std::string baseAuthorization) override;
  asio::awaitable<void> saveJwtToken(std::string token, std::string tokenType,
                                     std::string refreshToken) override;
  asio::awaitable<void> saveAccessToken(std::string token, std::string tokenType,
                                        std::string refreshToken) override;

 private:
  Backend& backend_;
};

// Has no state of its own: the answer of auth() is the Backend's `ssoUrl`, and registration()
// leaves its arguments in the log.
class FakeSsoRepository final : public SSORepository {
 public:
  explicit FakeSsoRepository(Backend& backend) : backend_(backend) {}

  asio::awaitable<std::string> auth(std::string ssoId) override;
  asio::awaitable<void> registration(std::string ssoId, std::string clientIdentifier,
                                     std::string clientDescription) override;

 private:
  Backend& backend_;
};

class FakeDeviceRepository final : public DeviceRepository {
 public:
  explicit FakeDeviceRepository(Backend& backend) : backend_(backend) {}

  asio::awaitable<std::string> getUniqueId() override;
  asio::awaitable<void> saveUniqueId(std::string uniqueId) override;

  // The saved device id, empty until one is stored. A test may set it beforehand to act as a
  // device that already has an id.
  std::string stored;

 private:
  Backend& backend_;
};

// Collects the url sets it is given and applies none of them.
class FakeToolsRepository final : public ToolsRepository {
 public:
  explicit FakeToolsRepository(Backend& backend) : backend_(backend) {}

  asio::awaitable<void> updateUrls(ConfigurationBaseUrlsParams urls) override;

  std::vector<ConfigurationBaseUrlsParams> stored;

 private:
  Backend& backend_;
};

// Answers with fixed strings, so a test can predict the arguments in a log entry: a renewal using
// them is logged as "refreshToken(ios/7.1,Basic app-token)". Its reads are not logged; `generated`
// shows how often an id was asked for.
class FakeDeviceProvider final : public DeviceProvider {
 public:
  std::string authorization() const override { return "Basic app-token"; }
  std::string userAgent() const override { return "ios/7.1"; }
  std::string deviceDescription() const override { return "Test phone"; }
  // "generated-1", "generated-2", ... one new id per read ("" with generatesEmpty).
  std::string uniqueId() const override {
    // Counts the empty answers too: after one read with generatesEmpty set and one without, the
    // second id is "generated-2".
    ++generated;
    return generatesEmpty ? "" : "generated-" + std::to_string(generated);
  }
  std::string deviceId() const override { return platformId; }

  // What deviceId() returns; empty unless a test sets it.
  std::string platformId;
  bool generatesEmpty = false;
  // Mutable because uniqueId() is const in the interface. A value of 0 after a run proves that no
  // new id was generated.
  mutable int generated = 0;
};

// A general mapper's stand-in: an SdkException comes back as itself, anything else wrapped in
// an UnknownException. `special`, when set, may answer first (a non-null result wins). Each
// call is logged as "map:<name>" in the backend's log.
class FakeFailureMapper final : public FailureMapper {
 public:
  // Mappers sharing a Backend need different names, or their "map:" entries cannot be told apart.
  FakeFailureMapper(std::string name, Backend& backend)
      : name_(std::move(name)), backend_(backend) {}

  std::exception_ptr map(std::exception_ptr failure) const override;

  // Receives the original failure. Returning null hands the decision back to the general rules, so
  // a test needs to cover just the failures it cares about.
  std::function<std::exception_ptr(std::exception_ptr)> special;
  // Counts this mapper alone, including the calls that `special` answered.
  mutable int calls = 0;

 private:
  std::string name_;
  Backend& backend_;
};

}  // namespace qor::domain_testing
