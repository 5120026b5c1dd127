/*
 * Turns the repository's sign-in and account state into exceptions, so a caller that gets past a
 * guard may go on. Two guards ask only whether a user is signed in, the other two look at the
 * account state; only requireSignedInOrWipe changes anything.
 */
#include "qor/domain/logic/user/signed_in_guard.h"

#include "qor/api/exceptions/sdk_exception.h"
#include "qor/api/exceptions/user_feature_exception.h"

namespace qor {

void requireSignedIn(UserRepository& userRepository) {
  if (!userRepository.isAuthorized()) UserFeatureException::AuthorizedUserOnlyException::raise();
}

asio::awaitable<void> requireSignedInOrWipe(UserRepository& userRepository) {
  if (userRepository.isAuthorized()) co_return;
  try {
    co_await userRepository.clearProfileData();
  } catch (...) {
    // Left for the next account operation; the caller still learns that nobody is signed in.
  }
  // Stands after the try block so that a finished wipe and a failed one end alike.
  UserFeatureException::AuthorizedUserOnlyException::raise();
}

void requireCompleteAccount(UserRepository& userRepository) {
  // The raising cases need no break, since raise() leaves by throwing.
  switch (userRepository.accountState()) {
    case UserRepository::AccountState::kSignedOut:
      UserFeatureException::AuthorizedUserOnlyException::raise();
    case UserRepository::AccountState::kIncomplete:
      SdkException::CacheException::NoDataException::raise();
    case UserRepository::AccountState::kComplete:
      break;
  }
}

void requireUnmarkedAccount(UserRepository& userRepository) {
  if (userRepository.accountState() == UserRepository::AccountState::kIncomplete) {
    SdkException::CacheException::NoDataException::raise();
  }
}

}  // namespace qor
