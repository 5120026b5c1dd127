/*
 * Fills the current tokens from the answer, then chooses the parent tokens by token kind, reading
 * the token store for child subscribers only.
 */
#include "qor/data/mapper/user_token_local_mapper.h"

#include <utility>

namespace qor {

UserTokenLocalMapper::UserTokenLocalMapper(std::shared_ptr<AuthSettings> authSettings)
    : authSettings_(std::move(authSettings)) {}

AccessTokenLocal UserTokenLocalMapper::map(const AccessTokenData& data,
                                           AccessTokenType tokenType) const {
  // The trailing empty strings are what a BEARER record keeps;
  // AuthRepositoryImpl::replaceTokenForUniversalUser() leaves a record with an empty
  // parentUserToken alone.
  AccessTokenLocal record{data.token, data.tokenType, data.refreshToken, tokenType, "", "", ""};
  switch (tokenType) {
    case AccessTokenType::BEARER:
      break;
    case AccessTokenType::JWT:
      record.parentUserToken = data.token;
      record.parentUserRefreshToken = data.refreshToken;
      record.parentUserTokenType = data.tokenType;
      break;
    case AccessTokenType::JWT_CHILD_SUBSCRIBER: {
      // A single read supplies the three parent fields, so they belong to one stored record.
      const AccessTokenLocal stored = authSettings_->accessToken();
      record.parentUserToken = stored.parentUserToken;
      record.parentUserRefreshToken = stored.parentUserRefreshToken;
      record.parentUserTokenType = stored.parentUserTokenType;
      break;
    }
  }
  return record;
}

}  // namespace qor
