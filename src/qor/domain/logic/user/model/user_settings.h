/*
 * Groups four yes/no settings and one setup id, and lists them by name in kFields, in declaration
 * order, for code that walks the fields.
 */
#pragma once

// A few profile settings of the signed-in user.

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "qor/tools/record.h"

namespace qor {

struct UserSettings {
  bool isDashboard;
  bool isMlpUser;
  bool isEulaSigned;
  // AuthorizedUserInteractor::getDefaultUserSetupId returns this value unchanged; the type itself
  // reserves no number for "not set".
  int32_t defaultHvUserSetupId;
  bool isAccountPayableManager;

  static constexpr std::string_view kTypeName = "UserSettings";
  static constexpr auto kFields =
      std::tuple{field("isDashboard", &UserSettings::isDashboard),
                 field("isMlpUser", &UserSettings::isMlpUser),
                 field("isEulaSigned", &UserSettings::isEulaSigned),
                 field("defaultHvUserSetupId", &UserSettings::defaultHvUserSetupId),
                 field("isAccountPayableManager", &UserSettings::isAccountPayableManager)};
  QOR_RECORD(UserSettings)
};

}  // namespace qor
