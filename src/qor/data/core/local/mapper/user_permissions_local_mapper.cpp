#include "qor/data/core/local/mapper/user_permissions_local_mapper.h"

#include "qor/data/core/local/mapper/field_copy.h"

namespace qor {

// The 13 flags pair up by position and name; the model's names carry an "Enabled" suffix.
db::UserPermissionsLocal UserPermissionsLocalMapper::mapDataToLocal(
    const UserPermissionsData& model) const {
  return local::copyFieldsInOrder<db::UserPermissionsLocal>(model);
}

UserPermissionsData UserPermissionsLocalMapper::mapLocalToData(
    const db::UserPermissionsLocal& local) const {
  return local::copyFieldsInOrder<UserPermissionsData>(local);
}

}  // namespace qor
