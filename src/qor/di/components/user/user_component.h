#pragma once

#include <memory>

#include "qor/api/features/user/qor_authorized_user.h"
#include "qor/api/features/user/qor_unauthorized_user.h"
#include "qor/api/features/user/qor_user_access.h"
#include "qor/di/container/container.h"
#include "qor/di/container/module.h"

namespace qor::di {

// Builds the three user API objects: QorAuthorizedUser (AuthorizedUserInteractor),
// QorUnauthorizedUser (UnauthorizedUserInteractor) and QorUserAccess (UserAccessInteractor).
// Each request builds a child container that extends the root; the authorized-user and
// user-access requests first import "userCoreModule" (UserRoleUseCase and UserFeaturesUseCase,
// providers). Every binding added here is a provider, so each API object gets new use cases,
// while the user and authentication repositories, the general failure mapper and the account
// lock are the root's shared ones.
//
// Holds the root container, which must outlive it; keeps nothing between requests. Threads:
// the main thread.
class UserComponent {
 public:
  explicit UserComponent(const Container& rootScope);
  UserComponent(const UserComponent&) = delete;
  UserComponent& operator=(const UserComponent&) = delete;

  std::shared_ptr<QorAuthorizedUser> provideAuthorizedUser() const;
  std::shared_ptr<QorUnauthorizedUser> provideUnauthorizedUser() const;
  std::shared_ptr<QorUserAccess> provideUserAccess() const;

  // The child container of one request of each kind, ready for its lookup (for tests).
  std::unique_ptr<Container> makeAuthorizedUserChild() const;
  std::unique_ptr<Container> makeUnauthorizedUserChild() const;
  std::unique_ptr<Container> makeUserAccessChild() const;

 private:
  const Container& rootScope_;
  const Module userCoreModule_;
};

}  // namespace qor::di
