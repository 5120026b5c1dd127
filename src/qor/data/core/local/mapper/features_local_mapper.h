#pragma once

#include "qor/data/model/user/features_data.h"
#include "qor/db/features_local.h"

namespace qor {

// Converts between FeaturesData and the stored row db::FeaturesLocal, field for field; the two
// directions are exact inverses. Stateless: one instance serves the whole process, from any thread.
class FeaturesLocalMapper {
 public:
  db::FeaturesLocal mapDataToLocal(const FeaturesData& model) const;
  FeaturesData mapLocalToData(const db::FeaturesLocal& local) const;
};

}  // namespace qor
