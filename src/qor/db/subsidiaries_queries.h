#pragma once

#include <memory>
#include <utility>

#include "qor/db/query.h"
#include "qor/db/subscriber_local.h"
#include "qor/db/transacter.h"

namespace qor::db {

// The statements of table SubscriberLocal (the subsidiaries). Every write tells selectAll.
// Selects run when the caller runs the returned select object; writes run at
// once on the calling thread and then tell the watched selects of this table
// (after the outermost commit when inside a transaction). Failures: those of
// the driver; a failed write tells nobody.
class SubsidiariesQueries : public virtual Transacter {
 public:
  // "SELECT * FROM SubscriberLocal"
  virtual std::shared_ptr<Query<SubscriberLocal>> selectAll() = 0;
  // The same select, each row's columns passed to `mapper` in column order.
  template <class F>
  auto selectAll(F mapper) {
    return selectAll()->map([mapper = std::move(mapper)](const SubscriberLocal& row) {
      return applyFields(mapper, row);
    });
  }
  // Insert or replace by id.
  virtual void insert(const SubscriberLocal& row) = 0;
  virtual void deleteAll() = 0;
  // Marks row `id`; a missing id changes nothing but still tells selectAll.
  virtual void setCurrent(bool isCurrent, int32_t id) = 0;
  // Unmarks every current row except `id`.
  virtual void removeOldCurrent(int32_t id) = 0;
};

}  // namespace qor::db
