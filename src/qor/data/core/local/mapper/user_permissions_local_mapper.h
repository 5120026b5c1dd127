#pragma once

#include "qor/data/model/user/user_permissions_data.h"
#include "qor/db/user_permissions_local.h"

namespace qor {

// Converts between UserPermissionsData and the stored row db::UserPermissionsLocal, field for
// field; the two directions are exact inverses. Stateless: one instance serves the whole process,
// from any thread.
class UserPermissionsLocalMapper {
 public:
  db::UserPermissionsLocal mapDataToLocal(const UserPermissionsData& model) const;
  UserPermissionsData mapLocalToData(const db::UserPermissionsLocal& local) const;
};

}  // namespace qor
