#pragma once

#include "qor/data/core/remote/models/response/user/dashboards/app_settings_remote.h"
#include "qor/data/model/user/app_settings_data.h"

namespace qor {

// The application settings of one request setup; a flag left out or null is false.
class AppSettingsRemoteMapper {
 public:
  AppSettingsData map(const AppSettingsRemote& model) const;
};

}  // namespace qor
