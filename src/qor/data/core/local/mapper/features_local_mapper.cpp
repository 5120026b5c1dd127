#include "qor/data/core/local/mapper/features_local_mapper.h"

#include "qor/data/core/local/mapper/field_copy.h"

namespace qor {

// Both sides list the 27 flags under the same names in the same order.
db::FeaturesLocal FeaturesLocalMapper::mapDataToLocal(const FeaturesData& model) const {
  return local::copyFieldsInOrder<db::FeaturesLocal>(model);
}

FeaturesData FeaturesLocalMapper::mapLocalToData(const db::FeaturesLocal& local) const {
  return local::copyFieldsInOrder<FeaturesData>(local);
}

}  // namespace qor
