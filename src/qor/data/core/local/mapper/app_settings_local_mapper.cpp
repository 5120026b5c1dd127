/*
 * Copies the app settings between model and row; the model's setupId serves as the row's id.
 */
#include "qor/data/core/local/mapper/app_settings_local_mapper.h"

namespace qor {

db::AppSettingsLocal AppSettingsLocalMapper::mapDataToLocal(const AppSettingsData& model) const {
  // Filled by position, in the row's field order.
  return db::AppSettingsLocal{model.setupId, model.isAssetFirstWorkOrderCreation};
}

AppSettingsData AppSettingsLocalMapper::mapLocalToData(const db::AppSettingsLocal& local) const {
  return AppSettingsData{local.id, local.isAssetFirstWorkOrderCreation};
}

}  // namespace qor
