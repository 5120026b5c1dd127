#pragma once

#include "qor/domain/repositories/user_repository.h"

namespace qor {

// The signed-in guard of the user operations: throws
// UserFeatureException::AuthorizedUserOnlyException unless UserRepository::isAuthorized says a
// user is signed in (asked on every call; what that reads is the repository's affair).
void requireSignedIn(UserRepository& userRepository);

// The guard of the operations that answer from the account (reads, access checks, a subscriber
// switch): requireSignedIn, then SdkException::CacheException::NoDataException while the account
// is marked as being replaced, since its tokens, profile and rights may then belong to two
// subscribers. A refreshUserProfile or a logout mends that state.
void requireCompleteAccount(UserRepository& userRepository);

}  // namespace qor
