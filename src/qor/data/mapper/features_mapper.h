#pragma once

#include "qor/data/model/user/features_data.h"
#include "qor/domain/logic/user/model/features.h"

namespace qor {

// The 27 feature switches the domain answers feature checks from, matched to the cached ones by
// name (the two records list them in different orders): isNotificationEnabled is the cached
// isAlertsEnabled and isAppTutorialEnabled the cached isShowInAppTutorialEnabled. Stateless and
// pure; any thread.
class FeaturesMapper {
 public:
  Features map(const FeaturesData& data) const;
};

}  // namespace qor
