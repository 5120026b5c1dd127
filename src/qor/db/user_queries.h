#pragma once

#include <memory>
#include <utility>

#include "qor/db/query.h"
#include "qor/db/transacter.h"
#include "qor/db/user_local.h"

namespace qor::db {

// The statements of table UserLocal.
// Selects run when the caller runs the returned select object; writes run at
// once on the calling thread and then tell the watched selects of this table
// (after the outermost commit when inside a transaction). Failures: those of
// the driver; a failed write tells nobody.
class UserQueries : public virtual Transacter {
 public:
  // "SELECT * FROM UserLocal"
  virtual std::shared_ptr<Query<UserLocal>> getUser() = 0;
  // The same select, each row's columns passed to `mapper` in column order.
  template <class F>
  auto getUser(F mapper) {
    return getUser()->map(
        [mapper = std::move(mapper)](const UserLocal& row) { return applyFields(mapper, row); });
  }
  // "SELECT id FROM UserLocal"
  virtual std::shared_ptr<Query<int32_t>> getUserId() = 0;
  // Insert or replace by id; tells getUser and getUserId.
  virtual void insertUser(const UserLocal& row) = 0;
  // Tells getUser and getUserId.
  virtual void deleteUser() = 0;
};

}  // namespace qor::db
