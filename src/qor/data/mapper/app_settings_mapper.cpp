/*
 * Turns cached settings into domain ones through the by-name field copy, without renames.
 */
#include "qor/data/mapper/app_settings_mapper.h"

#include "qor/data/core/local/mapper/field_copy.h"

namespace qor {

AppSettings AppSettingsMapper::map(const AppSettingsData& data) const {
  return local::copyFieldsByName<AppSettings>(data);
}

}  // namespace qor
