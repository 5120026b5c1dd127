#pragma once

#include "qor/data/model/user/app_settings_data.h"
#include "qor/db/app_settings_local.h"

namespace qor {

// Converts between AppSettingsData and the stored row db::AppSettingsLocal, field for field; the
// two directions are exact inverses. Stateless: one instance serves the whole process, from any
// thread.
class AppSettingsLocalMapper {
 public:
  db::AppSettingsLocal mapDataToLocal(const AppSettingsData& model) const;
  AppSettingsData mapLocalToData(const db::AppSettingsLocal& local) const;
};

}  // namespace qor
