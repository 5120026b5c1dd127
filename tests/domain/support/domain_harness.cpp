/*
 * Wires real use cases and interactors over fake repositories, so a test can run a whole SDK
 * operation without network or storage. The fake repositories and mappers share one backend,
 * through which a test prepares state and reads the log of calls. Work is launched on the
 * harness's queue and reports into an Outcome, and runUntilDone drives the queue until the given
 * outcomes are complete. The make functions build a new interactor on each call, but over the same
 * repositories, use cases and locks, so several of them act on common state.
 */
#include "domain/support/domain_harness.h"

#include <gtest/gtest.h>

#include "qor/api/exceptions/sdk_exception.h"

namespace qor::domain_testing {

// Members are initialised in the order the class declares them, not in the order written here. The
// declarations must therefore keep each dependency ahead of its users: the backend before the
// fakes, userRepository before the use cases built on it, getProfileUseCase before
// getAccountDataUseCase.
DomainHarness::DomainHarness()
    : authRepository(std::make_shared<FakeAuthRepository>(backend)),
      userRepository(std::make_shared<FakeUserRepository>(backend)),
      childUserRepository(std::make_shared<FakeChildUserRepository>(backend)),
      tokenRepository(std::make_shared<FakeTokenRepository>(backend)),
      ssoRepository(std::make_shared<FakeSsoRepository>(backend)),
      deviceRepository(std::make_shared<FakeDeviceRepository>(backend)),
      toolsRepository(std::make_shared<FakeToolsRepository>(backend)),
      deviceProvider(std::make_shared<FakeDeviceProvider>()),
      failureMapper(std::make_shared<FakeFailureMapper>("general", backend)),
      ssoExceptionMapper(std::make_shared<FakeFailureMapper>("sso", backend)),
      ssoRegistrationExceptionMapper(
          std::make_shared<FakeFailureMapper>("ssoRegistration", backend)),
      userIdExceptionMapper(std::make_shared<FakeFailureMapper>("userId", backend)),
      emptyValueValidator(std::make_shared<EmptyValueValidator>()),
      accountLock(std::make_shared<AccountLock>()),
      deviceIdLock(std::make_shared<DeviceIdLock>()),
      userRoleUseCase(std::make_shared<UserRoleUseCase>(userRepository)),
      userFeaturesUseCase(std::make_shared<UserFeaturesUseCase>(userRepository, userRoleUseCase)),
      userPermissionsUseCase(std::make_shared<UserPermissionsUseCase>(userRepository)),
      appSettingsUseCase(std::make_shared<AppSettingsUseCase>(userRepository)),
      getProfileUseCase(std::make_shared<GetProfileUseCase>(userRepository)),
      getChildProfileUseCase(std::make_shared<GetChildProfileUseCase>(childUserRepository)),
      authChildSubscriberUseCase(std::make_shared<AuthChildSubscriberUseCase>(
          getChildProfileUseCase, authRepository, userRepository, deviceProvider)),
      getAccountDataUseCase(std::make_shared<GetAccountDataUseCase>(
          getProfileUseCase, authChildSubscriberUseCase, authRepository, userRepository)),
      refreshAccountDataUseCase(std::make_shared<RefreshAccountDataUseCase>(
          getAccountDataUseCase, userFeaturesUseCase, userRepository, authRepository)),
      clearUserDataUseCase(std::make_shared<ClearUserDataUseCase>(userRepository)) {}

// The callback keeps a reference to the outcome, which must outlive the job. The failure is stored
// before done is set, so whoever sees done can read the failure.
runtime::Job DomainHarness::launch(asio::awaitable<void> work, Outcome& outcome) {
  return runtime::Job::launch(queue.executor(), std::move(work), [&outcome](std::exception_ptr e) {
    outcome.failure = e;
    outcome.done = true;
  });
}

// Waits for all outcomes, not the first one; with an empty list the condition holds at once. The
// outcomes must be non-null, as they are read without a check.
bool DomainHarness::runUntilDone(std::initializer_list<const Outcome*> outcomes) {
  const bool done = queue.runUntil(
      [&] {
        for (const auto* outcome : outcomes) {
          if (!outcome->done) return false;
        }
        return true;
      },
      kWatchdog);
  // Reported as a non-fatal failure because ASSERT can't be used in a function that returns a
  // value. The caller also gets false and can stop there.
  EXPECT_TRUE(done) << "watchdog: work did not finish";
  return done;
}

// Writes the state straight into the backend without running a sign-in. Current and parent tokens
// are the same: an issued token "abc" gives "abc" for both and "abc-refresh" for both refresh
// tokens.
void DomainHarness::storeParentTokens() {
  auto& t = backend.tokens;
  t.kind = "jwt";
  t.token = t.parentToken = backend.issuedToken;
  t.tokenType = t.parentTokenType = "Bearer";
  t.refreshToken = t.parentRefreshToken = backend.issuedToken + "-refresh";
}

// Runs the real sign-in, then empties the log, so a test sees only the calls it makes afterwards.
// The temporary interactor lives until the end of the full expression and so through the whole of
// run().
void DomainHarness::signIn() {
  run(makeAuthInteractor()->authWithUserId("user", "secret"));
  backend.log.clear();
}

// Every use case made here gets the same deviceIdLock; a lock per object would not keep two of
// them apart.
std::shared_ptr<GetDeviceIdUseCase> DomainHarness::makeGetDeviceIdUseCase() {
  return std::make_shared<GetDeviceIdUseCase>(deviceProvider, deviceRepository, deviceIdLock);
}

// The four mappers are fakes of one type, so two swapped arguments would compile and only show up
// as a wrong mapping. The accountLock is the one given to the authorized user and migration
// interactors as well.
std::shared_ptr<AuthInteractor> DomainHarness::makeAuthInteractor() {
  return std::make_shared<AuthInteractor>(
      ssoRepository, authRepository, failureMapper, std::make_shared<SsoIdValidator>(),
      emptyValueValidator, makeGetDeviceIdUseCase(), deviceProvider, ssoExceptionMapper,
      ssoRegistrationExceptionMapper, userIdExceptionMapper, getAccountDataUseCase, userRepository,
      accountLock);
}

std::shared_ptr<AuthorizedUserInteractor> DomainHarness::makeAuthorizedUserInteractor() {
  return std::make_shared<AuthorizedUserInteractor>(
      userRepository, userFeaturesUseCase, failureMapper, clearUserDataUseCase,
      authChildSubscriberUseCase, refreshAccountDataUseCase, accountLock);
}

std::shared_ptr<UnauthorizedUserInteractor> DomainHarness::makeUnauthorizedUserInteractor() {
  return std::make_shared<UnauthorizedUserInteractor>(userRepository, failureMapper);
}

std::shared_ptr<UserAccessInteractor> DomainHarness::makeUserAccessInteractor() {
  return std::make_shared<UserAccessInteractor>(failureMapper, userPermissionsUseCase,
                                                userFeaturesUseCase, appSettingsUseCase,
                                                userRepository);
}

std::shared_ptr<MigrationInteractor> DomainHarness::makeMigrationInteractor() {
  return std::make_shared<MigrationInteractor>(failureMapper, emptyValueValidator, tokenRepository,
                                               getAccountDataUseCase, userRepository, accountLock);
}

std::shared_ptr<TokenInteractor> DomainHarness::makeTokenInteractor() {
  return std::make_shared<TokenInteractor>(deviceProvider, failureMapper, tokenRepository);
}

std::shared_ptr<ToolsInteractor> DomainHarness::makeToolsInteractor() {
  return std::make_shared<ToolsInteractor>(toolsRepository, failureMapper, emptyValueValidator);
}

// True only for the very same exception object, or for two nulls; equal content in two objects is
// not enough.
bool isSame(std::exception_ptr failure, std::exception_ptr expected) { return failure == expected; }

// An exception_ptr can't be inspected directly, so it is rethrown and caught by type. Null must be
// kept out, since rethrowing it is undefined. A null result may mean no failure, another type of
// failure or an UnknownException without a cause.
std::exception_ptr unknownCause(std::exception_ptr failure) {
  try {
    if (failure) std::rethrow_exception(failure);
  } catch (const SdkException::UnknownException& unknown) {
    return unknown.throwable();
  } catch (...) {
  }
  return nullptr;
}

// The qualified name is needed: an unqualified call would find this function and recurse without
// end.
bool isAborted(std::exception_ptr failure) { return runtime::testing::isAborted(failure); }

}  // namespace qor::domain_testing
