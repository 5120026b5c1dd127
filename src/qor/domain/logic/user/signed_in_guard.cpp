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
  UserFeatureException::AuthorizedUserOnlyException::raise();
}

void requireCompleteAccount(UserRepository& userRepository) {
  requireSignedIn(userRepository);
  if (userRepository.isAccountIncomplete()) SdkException::CacheException::NoDataException::raise();
}

}  // namespace qor
