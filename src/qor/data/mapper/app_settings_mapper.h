#pragma once

#include "qor/data/model/user/app_settings_data.h"
#include "qor/domain/logic/user/model/app_settings.h"

namespace qor {

// The application settings the domain answers setting checks from; the setup id stays behind.
// Stateless and pure; any thread.
class AppSettingsMapper {
 public:
  AppSettings map(const AppSettingsData& data) const;
};

}  // namespace qor
