#pragma once

#include <memory>
#include <utility>

#include "qor/db/query.h"
#include "qor/db/transacter.h"
#include "qor/db/user_permissions_local.h"

namespace qor::db {

// The statements of table UserPermissionsLocal (no key: every insert adds a row).
// Selects run when the caller runs the returned select object; writes run at
// once on the calling thread and then tell the watched selects of this table
// (after the outermost commit when inside a transaction). Failures: those of
// the driver; a failed write tells nobody.
class UserPermissionsQueries : public virtual Transacter {
 public:
  // "SELECT * FROM UserPermissionsLocal"
  virtual std::shared_ptr<Query<UserPermissionsLocal>> getPermissions() = 0;
  // The same select, each row's columns passed to `mapper` in column order.
  template <class F>
  auto getPermissions(F mapper) {
    return getPermissions()->map([mapper = std::move(mapper)](const UserPermissionsLocal& row) {
      return applyFields(mapper, row);
    });
  }
  // Tells getPermissions.
  virtual void insertPermissions(const UserPermissionsLocal& row) = 0;
  virtual void deletePermissions() = 0;
};

}  // namespace qor::db
