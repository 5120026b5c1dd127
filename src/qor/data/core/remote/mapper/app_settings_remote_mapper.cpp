/*
 * Carries the setup id over and settles an optional flag to a plain bool through orFalse.
 */
#include "qor/data/core/remote/mapper/app_settings_remote_mapper.h"

#include "qor/data/core/remote/tools/or_false.h"

namespace qor {

AppSettingsData AppSettingsRemoteMapper::map(const AppSettingsRemote& model) const {
  return AppSettingsData{model.setupId, orFalse(model.assetFirstWorkOrderCreation)};
}

}  // namespace qor
