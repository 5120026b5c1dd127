/*
 * Derives the domain's settings from the whole profile record through the by-name field copy.
 */
#include "qor/data/mapper/user_settings_mapper.h"

#include "qor/data/core/local/mapper/field_copy.h"

namespace qor {

UserSettings UserSettingsMapper::map(const UserData& data) const {
  return local::copyFieldsByName<UserSettings>(data);
}

}  // namespace qor
