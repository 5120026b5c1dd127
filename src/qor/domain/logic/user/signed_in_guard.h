#pragma once

#include "qor/domain/repositories/user_repository.h"

namespace qor {

// The signed-in guard of the user operations: throws
// UserFeatureException::AuthorizedUserOnlyException unless a user is signed in (read anew).
void requireSignedIn(UserRepository& userRepository);

}  // namespace qor
