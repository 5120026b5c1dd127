#pragma once

#include "qor/domain/repositories/user_repository.h"

namespace qor {

// The signed-in guard of the user operations: throws
// UserFeatureException::AuthorizedUserOnlyException unless UserRepository::isAuthorized says a
// user is signed in (asked on every call; what that reads is the repository's affair).
void requireSignedIn(UserRepository& userRepository);

}  // namespace qor
