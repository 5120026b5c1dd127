#pragma once

#include <memory>

#include "qor/data/core/local/models/auth/access_token_local.h"
#include "qor/data/core/local/models/auth/access_token_type.h"
#include "qor/data/datasources/settings/auth_settings.h"
#include "qor/data/model/auth/access_token_data.h"

namespace qor {

// Turns a token answer into the record the token store keeps. The current tokens always come
// from the answer and the kind is always `tokenType`; the parent tokens depend on the kind:
//   BEARER                none;
//   JWT                   the answer's tokens again (the signed-in user is its own parent);
//   JWT_CHILD_SUBSCRIBER  those of the record stored at the moment of mapping, so switching
//                         between child subscribers keeps the signed-in user as parent.
//
// One instance serves the whole SDK; holds only the token store. Threads: the main queue.
// Failures: for JWT_CHILD_SUBSCRIBER, the token store's failure to read the stored record
// (nothing stored yet, or cleared).
class UserTokenLocalMapper {
 public:
  explicit UserTokenLocalMapper(std::shared_ptr<AuthSettings> authSettings);
  UserTokenLocalMapper(const UserTokenLocalMapper&) = delete;
  UserTokenLocalMapper& operator=(const UserTokenLocalMapper&) = delete;

  AccessTokenLocal map(const AccessTokenData& data, AccessTokenType tokenType) const;

 private:
  std::shared_ptr<AuthSettings> authSettings_;
};

}  // namespace qor
