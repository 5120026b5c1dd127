/*
 * Runs the SSO lookup and the sign-ins as coroutines that take the account lock, call a repository
 * and pass failures through a mapper. Each public method only joins its private Held body to
 * shared ownership of this object. The sign-ins end in loadProfile, which wipes the stored user
 * data when the load fails; the SSO path loads no profile and may go on from the lookup to a
 * registration. loadProfile and ssoClientRegistration take no lock themselves and rely on their
 * caller holding it.
 */
#include "qor/domain/logic/auth/auth_interactor.h"

#include <utility>

#include "qor/api/exceptions/auth_exception.h"
#include "qor/api/exceptions/sdk_exception.h"
#include "qor/domain/common/execute_catching.h"
#include "qor/domain/common/holding.h"
#include "qor/domain/common/private_user_codes.h"
#include "qor/domain/common/validation_result_exception.h"

namespace qor {

namespace {

// The password grant with the device's client identity.
AuthRepository::FormFields clientIdentityFields(const std::string& deviceId) {
  // The device id goes out as both user name and password, so the caller rejects an empty one
  // before building these fields.
  return {{"username", deviceId},
          {"password", deviceId},
          {"grant_type", "password"},
          {"auth_type", "SSO"},
          {"user_type", "Subscriber"}};
}

AuthRepository::FormFields authorizationCodeFields(const std::string& code) {
  return {{"code", code},
          {"grant_type", "authorization_code"},
          {"redirect_uri", std::string(AuthInteractor::kRedirectUri)}};
}

}  // namespace

AuthInteractor::AuthInteractor(std::shared_ptr<SSORepository> ssoRepository,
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
                               std::shared_ptr<AccountLock> accountLock)
    : ssoRepository_(std::move(ssoRepository)),
      authRepository_(std::move(authRepository)),
      failureMapper_(std::move(failureMapper)),
      ssoIdValidator_(std::move(ssoIdValidator)),
      emptyValueValidator_(std::move(emptyValueValidator)),
      getDeviceIdUseCase_(std::move(getDeviceIdUseCase)),
      deviceProvider_(std::move(deviceProvider)),
      ssoExceptionMapper_(std::move(ssoExceptionMapper)),
      ssoRegistrationExceptionMapper_(std::move(ssoRegistrationExceptionMapper)),
      userIdExceptionMapper_(std::move(userIdExceptionMapper)),
      getAccountDataUseCase_(std::move(getAccountDataUseCase)),
      userRepository_(std::move(userRepository)),
      accountLock_(std::move(accountLock)) {}

// shared_from_this() throws std::bad_weak_ptr unless a shared_ptr already owns the object. An
// asio::awaitable starts suspended, so the empty check in the body throws when the operation is
// awaited, not when this method is called.
asio::awaitable<void> AuthInteractor::authWithAuthenticationCode(std::string authenticationCode) {
  return holding(shared_from_this(), authWithAuthenticationCodeHeld(std::move(authenticationCode)));
}

asio::awaitable<void> AuthInteractor::authWithUserId(std::string userId, std::string password) {
  return holding(shared_from_this(), authWithUserIdHeld(std::move(userId), std::move(password)));
}

asio::awaitable<SsoAuthState> AuthInteractor::authWithSSOId(std::string ssoId) {
  return holding(shared_from_this(), authWithSSOIdHeld(std::move(ssoId)));
}

asio::awaitable<void> AuthInteractor::authWithClientId() {
  return holding(shared_from_this(), authWithClientIdHeld());
}

asio::awaitable<void> AuthInteractor::authWithAuthenticationCodeHeld(
    std::string authenticationCode) {
  // Checked outside executeCatching, so EmptyParamsException reaches the caller unmapped and
  // without waiting for the lock.
  if (!emptyValueValidator_->isValid(authenticationCode)) {
    ValidationParamsException::EmptyParamsException::raise();
  }
  co_await executeCatching(
      [&]() -> asio::awaitable<void> {
        // The guard lives until this lambda ends, so the sign-in and the profile load form one
        // locked step. It is released as well when either of them throws.
        auto guard = co_await accountLock_->lock();
        co_await authRepository_->authWithAccessToken(authorizationCodeFields(authenticationCode),
                                                      deviceProvider_->userAgent(),
                                                      deviceProvider_->authorization());
        co_await loadProfile();
      },
      *failureMapper_);
}

asio::awaitable<void> AuthInteractor::authWithUserIdHeld(std::string userId, std::string password) {
  if (!emptyValueValidator_->isValid(userId) || !emptyValueValidator_->isValid(password)) {
    ValidationParamsException::EmptyParamsException::raise();
  }
  co_await executeCatching(
      [&]() -> asio::awaitable<void> {
        auto guard = co_await accountLock_->lock();
        co_await authRepository_->authWithJwtToken(userId, password,
                                                   deviceProvider_->authorization());
        co_await loadProfile();
      },
      *userIdExceptionMapper_);
}

asio::awaitable<SsoAuthState> AuthInteractor::authWithSSOIdHeld(std::string ssoId) {
  const auto checked = ssoIdValidator_->isValid(ssoId);
  // A success holds a null exception_ptr, which std::rethrow_exception must not be given, so the
  // result is tested first.
  if (!checked.isSuccess()) std::rethrow_exception(exception(checked));

  // Held from the lookup through the registration that may follow it.
  runtime::AsyncMutex::Guard guard;
  // The catch below sees exceptions after ssoExceptionMapper_ has converted them, so the fallback
  // depends on that mapper yielding SsoProviderNotFoundException. Any other failure leaves the
  // method without a registration.
  try {
    auto url = co_await executeCatching(
        [&]() -> asio::awaitable<std::string> {
          // Assigned to the outer guard: one local to this lambda would free the lock before the
          // registration starts.
          guard = co_await accountLock_->lock();
          co_return co_await ssoRepository_->auth(ssoId);
        },
        *ssoExceptionMapper_);
    co_return SsoAuthState::SsoUrl{std::move(url)};
  } catch (const AuthException::SsoException::SsoProviderNotFoundException&) {
    // No identity provider for this identifier: the device registers as an SSO client instead.
  }
  // Stands after the handler because C++ does not allow co_await inside a catch block. Failures
  // from here on go through the registration mapper, not the lookup's.
  co_return co_await ssoClientRegistration(std::move(ssoId));
}

asio::awaitable<void> AuthInteractor::authWithClientIdHeld() {
  co_await executeCatching(
      [this]() -> asio::awaitable<void> {
        auto guard = co_await accountLock_->lock();
        const auto deviceId = co_await getDeviceIdUseCase_->invoke(NoParams{});
        // Unlike the argument checks of the other operations, this one runs inside executeCatching
        // with the lock held, so its exception passes through failureMapper_.
        if (!emptyValueValidator_->isValid(deviceId)) {
          AuthException::SsoException::EmptySsoIdentifierException::raise();
        }
        co_await authRepository_->authWithAccessToken(clientIdentityFields(deviceId),
                                                      deviceProvider_->userAgent(),
                                                      deviceProvider_->authorization());
        co_await loadProfile();
      },
      *failureMapper_);
}

// An ordinary function, not a coroutine: its parameter is gone once the awaitable is returned, so
// the lambda owns the id instead of referring to it.
asio::awaitable<SsoAuthState> AuthInteractor::ssoClientRegistration(std::string ssoId) {
  return executeCatching(
      [this, ssoId = std::move(ssoId)]() -> asio::awaitable<SsoAuthState> {
        const auto deviceId = co_await getDeviceIdUseCase_->invoke(NoParams{});
        co_await ssoRepository_->registration(ssoId, deviceId,
                                              deviceProvider_->deviceDescription());
        co_return SsoAuthState::SsoClientRegistrationSuccessful{};
      },
      *ssoRegistrationExceptionMapper_);
}

// The first action loads the account, the second cleans up after a failed load. Nothing is mapped
// here: a failure goes on to the executeCatching of the sign-in that called this.
asio::awaitable<void> AuthInteractor::loadProfile() {
  // The whole wipe, not only the tokens: no profile of a user who is not signed in stays
  // cached, also when the load failed after the profile stage.
  return executeAction(
      [this] { return getAccountDataUseCase_->invoke(PrivateUserCodes::kNoSubscriberId); },
      [this] { return userRepository_->clearProfileData(); });
}

}  // namespace qor
