/*
 * Assembles a QorAuth from bindings of its own and those of the root. The constructor builds two
 * modules once; makeChild() imports them into a fresh container, extends that with the root and
 * binds createAuthInteractor as the recipe for QorAuth. provideAuth() then asks that container for
 * the interface, which sets off the lookups of the parts. A part bound in the modules is made anew
 * for each child, while one found in the root is shared.
 */
#include "qor/di/components/auth/auth_component.h"

#include <utility>

#include "qor/data/core/local/device/device_local_data_source_impl.h"
#include "qor/data/repositories/device_repository_impl.h"
#include "qor/data/repositories/sso_repository_impl.h"
#include "qor/di/tags/exception_mapper_tag.h"
#include "qor/di/tags/validator_tag.h"
#include "qor/domain/common/sso_id_validator.h"
#include "qor/domain/logic/auth/auth_interactor.h"
#include "qor/domain/mapper/sso_exception_mapper.h"
#include "qor/domain/mapper/sso_registration_exception_mapper.h"
#include "qor/domain/mapper/user_id_exception_mapper.h"

namespace qor::di {
namespace {

Module authCoreModule() {
  return Module("authCoreModule", [](Container& module) {
    module.singleton<DeviceLocalDataSource>([](Container& c) {
      return std::make_shared<DeviceLocalDataSourceImpl>(c.get<platform::SettingsStore>(),
                                                         c.get<platform::SecureStore>());
    });
    module.singleton<SSORepository>([](Container& c) {
      return std::make_shared<SSORepositoryImpl>(c.get<AuthRemoteDataSource>());
    });
    module.singleton<DeviceRepository>([](Container& c) {
      return std::make_shared<DeviceRepositoryImpl>(c.get<DeviceLocalDataSource>());
    });
  });
}

// Binds a Mapper under `tag` as a layer over the general failure mapper. The bound type is
// FailureMapper each time, so the tag alone tells the bindings apart: a lookup under SsoException
// gives an SsoExceptionMapper that holds the mapper bound under Failure.
template <class Mapper>
void bindAuthMapper(Container& module, const ExceptionMapperTag& tag) {
  module.singleton<FailureMapper>(tag, [](Container& c) {
    return std::make_shared<Mapper>(c.get<FailureMapper>(ExceptionMapperTag::Failure));
  });
}

Module authLogicModule() {
  return Module("authLogicModule", [](Container& module) {
    // Bound as ResultValidator, not as Validator, the type under which the root binds its
    // empty-value validator; a lookup must name both the type and the tag.
    module.singleton<ResultValidator>(
        ValidatorTag::SsoId, [](Container&) { return std::make_shared<SsoIdValidator>(); });
    bindAuthMapper<SsoExceptionMapper>(module, ExceptionMapperTag::SsoException);
    bindAuthMapper<SsoRegistrationExceptionMapper>(module,
                                                   ExceptionMapperTag::SsoRegistrationException);
    bindAuthMapper<UserIdExceptionMapper>(module, ExceptionMapperTag::UserIdException);
  });
}

// Looks the parts up one statement at a time, which fixes the order in which they are created;
// inside the argument list that order would be unspecified.
std::shared_ptr<QorAuth> createAuthInteractor(Container& c) {
  auto ssoRepository = c.get<SSORepository>();
  auto authRepository = c.get<AuthRepository>();
  auto failureMapper = c.get<FailureMapper>(ExceptionMapperTag::Failure);
  auto ssoIdValidator = c.get<ResultValidator>(ValidatorTag::SsoId);
  auto emptyValueValidator = c.get<Validator>(ValidatorTag::EmptyValue);
  auto deviceProvider = c.get<DeviceProvider>();
  auto ssoExceptionMapper = c.get<FailureMapper>(ExceptionMapperTag::SsoException);
  auto getDeviceIdUseCase = c.get<GetDeviceIdUseCase>();
  auto ssoRegistrationExceptionMapper =
      c.get<FailureMapper>(ExceptionMapperTag::SsoRegistrationException);
  auto userIdExceptionMapper = c.get<FailureMapper>(ExceptionMapperTag::UserIdException);
  auto getAccountDataUseCase = c.get<GetAccountDataUseCase>();
  auto userRepository = c.get<UserRepository>();
  auto accountLock = c.get<AccountLock>();
  // The constructor's order differs from the lookups above: getDeviceIdUseCase comes before
  // deviceProvider. The three exception mappers share one static type, as does failureMapper, so
  // swapping them would compile and map failures wrongly.
  return std::make_shared<AuthInteractor>(
      std::move(ssoRepository), std::move(authRepository), std::move(failureMapper),
      std::move(ssoIdValidator), std::move(emptyValueValidator), std::move(getDeviceIdUseCase),
      std::move(deviceProvider), std::move(ssoExceptionMapper),
      std::move(ssoRegistrationExceptionMapper), std::move(userIdExceptionMapper),
      std::move(getAccountDataUseCase), std::move(userRepository), std::move(accountLock));
}

}  // namespace

// The modules hold recipes and no objects, so one pair serves every child container.
AuthComponent::AuthComponent(const Container& rootScope)
    : rootScope_(rootScope),
      authCoreModule_(authCoreModule()),
      authLogicModule_(authLogicModule()) {}

std::unique_ptr<Container> AuthComponent::makeChild() const {
  auto child = std::make_unique<Container>();
  child->import(authCoreModule_);
  child->import(authLogicModule_);
  child->extend(rootScope_);
  // Bound in the child, not in the root, because the interactor needs parts that the child's
  // modules supply, such as SSORepository.
  child->provider<QorAuth>(createAuthInteractor);
  return child;
}

// The child container is a temporary that is destroyed when this statement ends. The returned
// shared_ptr keeps the interactor alive, and the interactor was handed shared pointers to its
// parts.
std::shared_ptr<QorAuth> AuthComponent::provideAuth() const { return makeChild()->get<QorAuth>(); }

}  // namespace qor::di
