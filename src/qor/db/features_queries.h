#pragma once

#include <memory>
#include <utility>

#include "qor/db/features_local.h"
#include "qor/db/query.h"
#include "qor/db/transacter.h"

namespace qor::db {

// The statements of table FeaturesLocal (no key: every insert adds a row).
// Selects run when the caller runs the returned select object; writes run at
// once on the calling thread and then tell the watched selects of this table
// (after the outermost commit when inside a transaction). Failures: those of
// the driver; a failed write tells nobody.
class FeaturesQueries : public virtual Transacter {
 public:
  // "SELECT * FROM FeaturesLocal"
  virtual std::shared_ptr<Query<FeaturesLocal>> getFeatures() = 0;
  // The same select, each row's columns passed to `mapper` in column order.
  template <class F>
  auto getFeatures(F mapper) {
    return getFeatures()->map([mapper = std::move(mapper)](const FeaturesLocal& row) {
      return applyFields(mapper, row);
    });
  }
  // Tells getFeatures.
  virtual void insertFeatures(const FeaturesLocal& row) = 0;
  virtual void deleteFeatures() = 0;
};

}  // namespace qor::db
