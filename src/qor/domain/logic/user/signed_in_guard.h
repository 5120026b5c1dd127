#pragma once

#include <boost/asio.hpp>

#include "qor/domain/repositories/user_repository.h"

namespace qor {

// The signed-in guard of the user operations: throws
// UserFeatureException::AuthorizedUserOnlyException unless UserRepository::isAuthorized says a
// user is signed in (asked on every call; what that reads is the repository's affair).
void requireSignedIn(UserRepository& userRepository);

// The same guard for an operation that changes the account (the caller holds the account lock):
// when nobody is signed in, first runs the wipe (UserRepository::clearProfileData), so tokens and
// profile rows that a sign-in killed midway left on disk go with this operation. Fails with
// AuthorizedUserOnlyException then, even when the wipe failed (the next operation tries again).
asio::awaitable<void> requireSignedInOrWipe(UserRepository& userRepository);

// The guard of the operations that answer from the account (reads, access checks, a subscriber
// switch): requireSignedIn, then SdkException::CacheException::NoDataException while the account
// is marked as being replaced, since its tokens, profile and rights may then belong to two
// subscribers. A refreshUserProfile or a logout mends that state. While an operation of this
// process holds the account it replaces (UserRepository::holdCurrentAccount), the mark does not
// refuse: the reads answer the held account.
void requireCompleteAccount(UserRepository& userRepository);

// The mark alone, for a read that answers signed out as well (isQuestionOptional): throws
// NoDataException while a signed-in user's account is marked and not held; otherwise nothing.
void requireUnmarkedAccount(UserRepository& userRepository);

}  // namespace qor
