#pragma once

#include <memory>

#include "qor/api/features/auth/qor_auth.h"
#include "qor/di/container/container.h"
#include "qor/di/container/module.h"

namespace qor::di {

// Builds QorAuth (AuthInteractor). Each request builds a child container that imports
// "authCoreModule" (DeviceLocalDataSource, SSORepository, DeviceRepository) and
// "authLogicModule" (ResultValidator under ValidatorTag::SsoId; FailureMapper under
// ExceptionMapperTag::SsoException, ::SsoRegistrationException and ::UserIdException), all
// singletons of that child, then extends the root. So every QorAuth gets its own SSO and device
// repositories, device-id store, SSO-identifier validator and authentication failure mappers,
// and shares the root's token store, repositories, general failure mapper, empty-value
// validator, device provider and account lock. Only here is a DeviceRepository bound, so only
// here can the root's GetDeviceIdUseCase be obtained.
//
// Holds the root container, which must outlive it; keeps nothing between requests. Threads:
// the main thread.
class AuthComponent {
 public:
  explicit AuthComponent(const Container& rootScope);
  AuthComponent(const AuthComponent&) = delete;
  AuthComponent& operator=(const AuthComponent&) = delete;

  // A new QorAuth.
  std::shared_ptr<QorAuth> provideAuth() const;

  // The child container of one provideAuth request, ready for its lookup (for tests).
  std::unique_ptr<Container> makeChild() const;

 private:
  const Container& rootScope_;
  const Module authCoreModule_;
  const Module authLogicModule_;
};

}  // namespace qor::di
