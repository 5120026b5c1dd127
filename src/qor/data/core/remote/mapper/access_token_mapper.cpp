/*
 * Turns a token answer into AccessTokenData by position, so field order matters.
 */
#include "qor/data/core/remote/mapper/access_token_mapper.h"

namespace qor {

AccessTokenData AccessTokenMapper::map(const AuthTokenRemote& model) const {
  return AccessTokenData{model.token, model.tokenType, model.refreshToken};
}

}  // namespace qor
