#pragma once

#include "qor/data/core/remote/models/response/user/user_profile_main_remote.h"
#include "qor/data/model/user/user_data.h"

namespace qor {

// The profile as the data model; every value the service left out or sent as null gets its fixed
// default (empty text or list, false, 0).
class UserProfileRemoteMapper {
 public:
  UserData map(const UserProfileMainRemote::UserProfileRemote& model) const;
};

}  // namespace qor
