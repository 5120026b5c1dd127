#pragma once

#include "qor/data/core/remote/models/response/user/user_permissions_remote.h"
#include "qor/data/model/user/user_permissions_data.h"

namespace qor {

// The application-access flags; a flag left out or null is false.
class UserPermissionsRemoteMapper {
 public:
  UserPermissionsData map(const UserPermissionsRemote& model) const;
};

}  // namespace qor
