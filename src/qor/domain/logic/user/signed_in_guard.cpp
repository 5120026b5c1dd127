#include "qor/domain/logic/user/signed_in_guard.h"

#include "qor/api/exceptions/sdk_exception.h"
#include "qor/api/exceptions/user_feature_exception.h"

namespace qor {

void requireSignedIn(UserRepository& userRepository) {
  if (!userRepository.isAuthorized()) UserFeatureException::AuthorizedUserOnlyException::raise();
}

void requireCompleteAccount(UserRepository& userRepository) {
  requireSignedIn(userRepository);
  if (userRepository.isAccountIncomplete()) SdkException::CacheException::NoDataException::raise();
}

}  // namespace qor
