#pragma once

#include <boost/asio.hpp>
#include <memory>
#include <string>
#include <string_view>

#include "qor/api/features/auth/qor_auth.h"
#include "qor/domain/common/account_lock.h"
#include "qor/domain/common/failure_mapper.h"
#include "qor/domain/common/result_validator.h"
#include "qor/domain/common/validator.h"
#include "qor/domain/device/device_provider.h"
#include "qor/domain/logic/device/get_device_id_use_case.h"
#include "qor/domain/logic/user/usecase/get_account_data_use_case.h"
#include "qor/domain/repositories/auth_repository.h"
#include "qor/domain/repositories/sso_repository.h"
#include "qor/domain/repositories/user_repository.h"

namespace qor {

// QorAuth: the SSO lookup (the identity provider's URL, or the device registered as an SSO
// client when the service knows no provider for the identifier) and the three sign-ins (the
// device's client identity, user id and password, an OAuth authorization code). A sign-in stores
// the tokens, then loads the whole account, which marks the user signed in; when that load fails
// the wipe runs (UserRepository::clearProfileData: tokens, flag and every cached profile record),
// so a sign-in either completes with a loaded profile or leaves nobody signed in.
//
// Each operation runs whole under the process-wide account lock, in arrival order with the other
// account operations. Holds only its constructor arguments; a new object per request of the host.
// Made with std::make_shared: each operation holds the object from the call that makes it to its
// end, so the host may drop the object while operations it started run.
//
// Threads: the main queue. Failures: an empty argument throws before anything is sent
// (EmptySsoIdentifierException, EmptyParamsException); everything else, a cancellation included,
// reaches the caller as the SdkException the operation's mapper makes of it: the SSO lookup
// `ssoExceptionMapper`, the registration `ssoRegistrationExceptionMapper`, the user-id sign-in
// `userIdExceptionMapper`, the others `failureMapper`.
class AuthInteractor final : public QorAuth, public std::enable_shared_from_this<AuthInteractor> {
 public:
  // The redirect URI of the authorization-code grant: the SDK's own custom-scheme callback,
  // registered with the service's identity provider.
  static constexpr std::string_view kRedirectUri = "qorsdk://oauth/callback";

  AuthInteractor(std::shared_ptr<SSORepository> ssoRepository,
                 std::shared_ptr<AuthRepository> authRepository,
                 std::shared_ptr<const FailureMapper> failureMapper,
                 std::shared_ptr<const ResultValidator> ssoIdValidator,
                 std::shared_ptr<const Validator> emptyValueValidator,
                 std::shared_ptr<GetDeviceIdUseCase> getDeviceIdUseCase,
                 std::shared_ptr<const DeviceProvider> deviceProvider,
                 std::shared_ptr<const FailureMapper> ssoExceptionMapper,
                 std::shared_ptr<const FailureMapper> ssoRegistrationExceptionMapper,
                 std::shared_ptr<const FailureMapper> userIdExceptionMapper,
                 std::shared_ptr<GetAccountDataUseCase> getAccountDataUseCase,
                 std::shared_ptr<UserRepository> userRepository,
                 std::shared_ptr<AccountLock> accountLock);

  asio::awaitable<void> authWithAuthenticationCode(std::string authenticationCode) override;
  asio::awaitable<void> authWithUserId(std::string userId, std::string password) override;
  asio::awaitable<SsoAuthState> authWithSSOId(std::string ssoId) override;
  asio::awaitable<void> authWithClientId() override;

 private:
  // The operations' bodies, run while the public operation that made them holds this object.
  asio::awaitable<void> authWithAuthenticationCodeHeld(std::string authenticationCode);
  asio::awaitable<void> authWithUserIdHeld(std::string userId, std::string password);
  asio::awaitable<SsoAuthState> authWithSSOIdHeld(std::string ssoId);
  asio::awaitable<void> authWithClientIdHeld();

  asio::awaitable<SsoAuthState> ssoClientRegistration(std::string ssoId);
  asio::awaitable<void> loadProfile();

  std::shared_ptr<SSORepository> ssoRepository_;
  std::shared_ptr<AuthRepository> authRepository_;
  std::shared_ptr<const FailureMapper> failureMapper_;
  std::shared_ptr<const ResultValidator> ssoIdValidator_;
  std::shared_ptr<const Validator> emptyValueValidator_;
  std::shared_ptr<GetDeviceIdUseCase> getDeviceIdUseCase_;
  std::shared_ptr<const DeviceProvider> deviceProvider_;
  std::shared_ptr<const FailureMapper> ssoExceptionMapper_;
  std::shared_ptr<const FailureMapper> ssoRegistrationExceptionMapper_;
  std::shared_ptr<const FailureMapper> userIdExceptionMapper_;
  std::shared_ptr<GetAccountDataUseCase> getAccountDataUseCase_;
  std::shared_ptr<UserRepository> userRepository_;
  std::shared_ptr<AccountLock> accountLock_;
};

}  // namespace qor
