#pragma once

#include "qor/data/core/remote/models/response/user/features_remote.h"
#include "qor/data/model/user/features_data.h"

namespace qor {

// The feature switches: a flag is on when the "Features" list holds its key (exact,
// case-sensitive); inventory management needs both of its keys.
class FeaturesRemoteMapper {
 public:
  FeaturesData map(const FeaturesRemote& model) const;
};

}  // namespace qor
