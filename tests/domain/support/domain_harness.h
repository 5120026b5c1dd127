#pragma once

// The domain wired by hand over the fakes, the way the composition root wires it: shared
// repositories, mappers and locks; use cases and interactors made from them. Tests run work on
// the harness's main queue.

#include <boost/asio.hpp>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "domain/support/fake_backend.h"
#include "domain/support/fake_repositories.h"
#include "qor/domain/common/account_lock.h"
#include "qor/domain/common/empty_value_validator.h"
#include "qor/domain/common/sso_id_validator.h"
#include "qor/domain/logic/auth/auth_interactor.h"
#include "qor/domain/logic/device/device_id_lock.h"
#include "qor/domain/logic/device/get_device_id_use_case.h"
#include "qor/domain/logic/migration/migration_interactor.h"
#include "qor/domain/logic/token/token_interactor.h"
#include "qor/domain/logic/tools/tools_interactor.h"
#include "qor/domain/logic/user/authorized_user_interactor.h"
#include "qor/domain/logic/user/unauthorized_user_interactor.h"
#include "qor/domain/logic/user/user_access_interactor.h"
#include "qor/runtime/job.h"
#include "qor/runtime/main_queue.h"
#include "runtime/runtime_test_support.h"

namespace qor::domain_testing {

using runtime::testing::kWatchdog;

// The outcome of work launched on the queue, filled when it ends.
struct Outcome {
  bool done = false;
  std::exception_ptr failure;
};

struct DomainHarness {
  DomainHarness();

  // Runs `work` to its end; returns its value or rethrows its failure.
  template <class T>
  T run(asio::awaitable<T> work) {
    return runtime::testing::runOn(queue, std::move(work));
  }

  // Starts `work` as a job; `outcome` is filled when it ends. Nothing runs before poll().
  runtime::Job launch(asio::awaitable<void> work, Outcome& outcome);
  // Runs the queue until every outcome is done (fails the test on the watchdog).
  bool runUntilDone(std::initializer_list<const Outcome*> outcomes);

  // Stores a JWT record of Backend::issuedToken as the current and parent tokens.
  void storeParentTokens();

  // Signs a user in with user id and password through the interactor (the fake service must
  // know Backend::issuedToken) and clears the log.
  void signIn();

  // Declared first: outlives every coroutine of the objects below.
  runtime::MainQueue queue;
  Backend backend;

  std::shared_ptr<FakeAuthRepository> authRepository;
  std::shared_ptr<FakeUserRepository> userRepository;
  std::shared_ptr<FakeChildUserRepository> childUserRepository;
  std::shared_ptr<FakeTokenRepository> tokenRepository;
  std::shared_ptr<FakeSsoRepository> ssoRepository;
  std::shared_ptr<FakeDeviceRepository> deviceRepository;
  std::shared_ptr<FakeToolsRepository> toolsRepository;
  std::shared_ptr<FakeDeviceProvider> deviceProvider;
  std::shared_ptr<FakeFailureMapper> failureMapper;
  std::shared_ptr<FakeFailureMapper> ssoExceptionMapper;
  std::shared_ptr<FakeFailureMapper> ssoRegistrationExceptionMapper;
  std::shared_ptr<FakeFailureMapper> userIdExceptionMapper;
  std::shared_ptr<EmptyValueValidator> emptyValueValidator;
  std::shared_ptr<AccountLock> accountLock;
  std::shared_ptr<DeviceIdLock> deviceIdLock;

  std::shared_ptr<UserRoleUseCase> userRoleUseCase;
  std::shared_ptr<UserFeaturesUseCase> userFeaturesUseCase;
  std::shared_ptr<UserPermissionsUseCase> userPermissionsUseCase;
  std::shared_ptr<AppSettingsUseCase> appSettingsUseCase;
  std::shared_ptr<GetProfileUseCase> getProfileUseCase;
  std::shared_ptr<GetChildProfileUseCase> getChildProfileUseCase;
  std::shared_ptr<AuthChildSubscriberUseCase> authChildSubscriberUseCase;
  std::shared_ptr<GetAccountDataUseCase> getAccountDataUseCase;
  std::shared_ptr<RefreshAccountDataUseCase> refreshAccountDataUseCase;
  std::shared_ptr<ClearUserDataUseCase> clearUserDataUseCase;

  std::shared_ptr<GetDeviceIdUseCase> makeGetDeviceIdUseCase();
  std::shared_ptr<AuthInteractor> makeAuthInteractor();
  std::shared_ptr<AuthorizedUserInteractor> makeAuthorizedUserInteractor();
  std::shared_ptr<UnauthorizedUserInteractor> makeUnauthorizedUserInteractor();
  std::shared_ptr<UserAccessInteractor> makeUserAccessInteractor();
  std::shared_ptr<MigrationInteractor> makeMigrationInteractor();
  std::shared_ptr<TokenInteractor> makeTokenInteractor();
  std::shared_ptr<ToolsInteractor> makeToolsInteractor();
};

// Runs `work` and returns the failure it ended with (null when it succeeded).
template <class T>
std::exception_ptr failureOf(DomainHarness& harness, asio::awaitable<T> work) {
  try {
    harness.run(std::move(work));
  } catch (...) {
    return std::current_exception();
  }
  return nullptr;
}

// Whether `failure` holds exactly the object `expected`.
bool isSame(std::exception_ptr failure, std::exception_ptr expected);
// Whether `failure` is an E.
template <class E>
bool is(std::exception_ptr failure) {
  try {
    if (failure) std::rethrow_exception(failure);
  } catch (const E&) {
    return true;
  } catch (...) {
  }
  return false;
}
// The throwable of an UnknownException (null for anything else).
std::exception_ptr unknownCause(std::exception_ptr failure);
bool isAborted(std::exception_ptr failure);

}  // namespace qor::domain_testing
