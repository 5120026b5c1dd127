/*
 * Assembles the user API objects from small use cases over shared repositories. A request makes a
 * child container, adds the use cases it needs and looks up one API object, whose creator pulls in
 * the rest. The authorized-user and user-access children import the same module of role and
 * feature use cases; the unauthorized-user child does without it.
 */
#include "qor/di/components/user/user_component.h"

#include <utility>

#include "qor/di/tags/exception_mapper_tag.h"
#include "qor/domain/common/account_lock.h"
#include "qor/domain/logic/user/authorized_user_interactor.h"
#include "qor/domain/logic/user/unauthorized_user_interactor.h"
#include "qor/domain/logic/user/usecase/app_settings_use_case.h"
#include "qor/domain/logic/user/usecase/clear_user_data_use_case.h"
#include "qor/domain/logic/user/usecase/refresh_account_data_use_case.h"
#include "qor/domain/logic/user/usecase/user_features_use_case.h"
#include "qor/domain/logic/user/usecase/user_permissions_use_case.h"
#include "qor/domain/logic/user/usecase/user_role_use_case.h"
#include "qor/domain/logic/user/user_access_interactor.h"

namespace qor::di {
namespace {

// Both bindings are providers and the body captures nothing, so one Module object can serve child
// after child without their sharing a use case.
Module userCoreModule() {
  return Module("userCoreModule", [](Container& module) {
    module.provider<UserRoleUseCase>(
        [](Container& c) { return std::make_shared<UserRoleUseCase>(c.get<UserRepository>()); });
    module.provider<UserFeaturesUseCase>([](Container& c) {
      auto userRepository = c.get<UserRepository>();
      auto userRoleUseCase = c.get<UserRoleUseCase>();
      return std::make_shared<UserFeaturesUseCase>(std::move(userRepository),
                                                   std::move(userRoleUseCase));
    });
  });
}

// A null `imported` means no module; otherwise it is imported before the root is added. The caller
// still has to bind the API object and its own use cases before the child is ready for a lookup.
std::unique_ptr<Container> childOf(const Container& rootScope, const Module* imported) {
  auto child = std::make_unique<Container>();
  if (imported != nullptr) child->import(*imported);
  child->extend(rootScope);
  return child;
}

// UserFeaturesUseCase is looked up here and again by the creator of RefreshAccountDataUseCase, so
// these two lookups make two objects, each with its own UserRoleUseCase. The constructor takes its
// arguments in another order than the lookups: the clear-data use case comes before the
// child-subscriber one.
std::shared_ptr<QorAuthorizedUser> createAuthorizedUserInteractor(Container& c) {
  auto userRepository = c.get<UserRepository>();
  auto userFeaturesUseCase = c.get<UserFeaturesUseCase>();
  auto failureMapper = c.get<FailureMapper>(ExceptionMapperTag::Failure);
  auto authChildSubscriberUseCase = c.get<AuthChildSubscriberUseCase>();
  auto clearUserDataUseCase = c.get<ClearUserDataUseCase>();
  auto refreshAccountDataUseCase = c.get<RefreshAccountDataUseCase>();
  auto accountLock = c.get<AccountLock>();
  return std::make_shared<AuthorizedUserInteractor>(
      std::move(userRepository), std::move(userFeaturesUseCase), std::move(failureMapper),
      std::move(clearUserDataUseCase), std::move(authChildSubscriberUseCase),
      std::move(refreshAccountDataUseCase), std::move(accountLock));
}

}  // namespace

// The module is made once and reused by later requests; it holds creators, not use cases.
UserComponent::UserComponent(const Container& rootScope)
    : rootScope_(rootScope), userCoreModule_(userCoreModule()) {}

std::unique_ptr<Container> UserComponent::makeAuthorizedUserChild() const {
  auto child = childOf(rootScope_, &userCoreModule_);
  child->provider<ClearUserDataUseCase>(
      [](Container& c) { return std::make_shared<ClearUserDataUseCase>(c.get<UserRepository>()); });
  // This creator needs UserFeaturesUseCase, which the child has from the imported core module.
  child->provider<RefreshAccountDataUseCase>([](Container& c) {
    auto getAccountDataUseCase = c.get<GetAccountDataUseCase>();
    auto userFeaturesUseCase = c.get<UserFeaturesUseCase>();
    auto userRepository = c.get<UserRepository>();
    auto authRepository = c.get<AuthRepository>();
    return std::make_shared<RefreshAccountDataUseCase>(
        std::move(getAccountDataUseCase), std::move(userFeaturesUseCase), std::move(userRepository),
        std::move(authRepository));
  });
  child->provider<QorAuthorizedUser>(createAuthorizedUserInteractor);
  return child;
}

std::unique_ptr<Container> UserComponent::makeUnauthorizedUserChild() const {
  // Null, because this interactor needs just the repository and the failure mapper, both from the
  // root.
  auto child = childOf(rootScope_, nullptr);
  child->provider<QorUnauthorizedUser>([](Container& c) {
    auto userRepository = c.get<UserRepository>();
    auto failureMapper = c.get<FailureMapper>(ExceptionMapperTag::Failure);
    return std::make_shared<UnauthorizedUserInteractor>(std::move(userRepository),
                                                        std::move(failureMapper));
  });
  return child;
}

std::unique_ptr<Container> UserComponent::makeUserAccessChild() const {
  auto child = childOf(rootScope_, &userCoreModule_);
  child->provider<UserPermissionsUseCase>([](Container& c) {
    return std::make_shared<UserPermissionsUseCase>(c.get<UserRepository>());
  });
  child->provider<AppSettingsUseCase>(
      [](Container& c) { return std::make_shared<AppSettingsUseCase>(c.get<UserRepository>()); });
  // The user repository reaches this interactor directly and through its three use cases; being
  // the root's shared object, it is the same one on each path.
  child->provider<QorUserAccess>([](Container& c) {
    auto failureMapper = c.get<FailureMapper>(ExceptionMapperTag::Failure);
    auto userPermissionsUseCase = c.get<UserPermissionsUseCase>();
    auto userFeaturesUseCase = c.get<UserFeaturesUseCase>();
    auto appSettingsUseCase = c.get<AppSettingsUseCase>();
    auto userRepository = c.get<UserRepository>();
    return std::make_shared<UserAccessInteractor>(
        std::move(failureMapper), std::move(userPermissionsUseCase), std::move(userFeaturesUseCase),
        std::move(appSettingsUseCase), std::move(userRepository));
  });
  return child;
}

std::shared_ptr<QorAuthorizedUser> UserComponent::provideAuthorizedUser() const {
  // The child goes away at the end of this statement. The interactor lives on because its creator
  // handed it shared pointers to what it needs, not the child.
  return makeAuthorizedUserChild()->get<QorAuthorizedUser>();
}

std::shared_ptr<QorUnauthorizedUser> UserComponent::provideUnauthorizedUser() const {
  return makeUnauthorizedUserChild()->get<QorUnauthorizedUser>();
}

std::shared_ptr<QorUserAccess> UserComponent::provideUserAccess() const {
  return makeUserAccessChild()->get<QorUserAccess>();
}

}  // namespace qor::di
