#pragma once

#include "qor/data/model/user/user_data.h"
#include "qor/domain/logic/user/model/user_settings.h"

namespace qor {

// The profile settings the domain decides on (dashboard switch, MLP and EULA flags, default
// setup id, account-payable manager), each from the profile field of the same name. Stateless
// and pure; any thread.
class UserSettingsMapper {
 public:
  UserSettings map(const UserData& data) const;
};

}  // namespace qor
