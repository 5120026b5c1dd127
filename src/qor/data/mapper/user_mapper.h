#pragma once

#include "qor/api/features/user/model/response/user.h"
#include "qor/data/model/user/user_data.h"

namespace qor {

// The cached profile as the host sees it. Roles and the dashboard, universal, MLP and EULA flags
// stay behind; dashboards keep their order. Stateless and pure; any thread.
class UserMapper {
 public:
  User map(const UserData& data) const;
};

}  // namespace qor
