#include "qor/domain/logic/user/signed_in_guard.h"

#include "qor/api/exceptions/user_feature_exception.h"

namespace qor {

void requireSignedIn(UserRepository& userRepository) {
  if (!userRepository.isAuthorized()) UserFeatureException::AuthorizedUserOnlyException::raise();
}

}  // namespace qor
