#pragma once

#include <memory>
#include <utility>

#include "qor/db/account_local.h"
#include "qor/db/query.h"
#include "qor/db/transacter.h"

namespace qor::db {

// The statements of table AccountLocal.
// Selects run when the caller runs the returned select object; writes run at
// once on the calling thread and then tell the watched selects of this table
// (after the outermost commit when inside a transaction). Failures: those of
// the driver; a failed write tells nobody.
class AccountQueries : public virtual Transacter {
 public:
  // "SELECT * FROM AccountLocal"
  virtual std::shared_ptr<Query<AccountLocal>> getAccount() = 0;
  // The same select, each row's columns passed to `mapper` in column order.
  template <class F>
  auto getAccount(F mapper) {
    return getAccount()->map(
        [mapper = std::move(mapper)](const AccountLocal& row) { return applyFields(mapper, row); });
  }
  // Insert or replace by id; tells getAccount.
  virtual void insertAccount(const AccountLocal& row) = 0;
  virtual void deleteAll() = 0;
};

}  // namespace qor::db
