/*
 * Checks for an access token, then pairs the stored refresh token with the authorization.
 */
#include "qor/data/repositories/token_read_out.h"

#include <string>
#include <utility>

#include "qor/data/core/settings/stored_tokens.h"

namespace qor {

QorSdkToken signedInTokenReadOut(AuthSettings& authSettings) {
  // Throws before either value is read.
  requireAccessToken(authSettings);
  std::string token = authSettings.refreshToken();
  return QorSdkToken{std::move(token), authSettings.authorization()};
}

}  // namespace qor
