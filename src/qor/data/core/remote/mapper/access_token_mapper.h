#pragma once

#include "qor/data/core/remote/models/response/auth/auth_token_remote.h"
#include "qor/data/model/auth/access_token_data.h"

namespace qor {

// The service's token answer as the data model the repositories store; values copied unchanged.
class AccessTokenMapper {
 public:
  AccessTokenData map(const AuthTokenRemote& model) const;
};

}  // namespace qor
