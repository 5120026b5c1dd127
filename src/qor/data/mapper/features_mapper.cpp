/*
 * Produces the domain feature switches by a by-name copy, guided by a small rename table.
 */
#include "qor/data/mapper/features_mapper.h"

#include <array>

#include "qor/data/core/local/mapper/field_copy.h"

namespace qor {
namespace {

// Read each entry as target from source: a cached isAlertsEnabled of true gives
// isNotificationEnabled true.
constexpr std::array<local::FieldRename, 2> kRenames{{
    {.to = "isNotificationEnabled", .from = "isAlertsEnabled"},
    {.to = "isAppTutorialEnabled", .from = "isShowInAppTutorialEnabled"},
}};

}  // namespace

Features FeaturesMapper::map(const FeaturesData& data) const {
  return local::copyFieldsByName<Features, kRenames>(data);
}

}  // namespace qor
