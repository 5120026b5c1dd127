/*
 * Carries the full profile from which two narrower views are made: UserMapper builds the host's
 * User, and UserSettingsMapper the domain's UserSettings. Both read the same record, so a changed
 * field can affect either view.
 */
#pragma once

// The signed-in user's profile as the data layer moves it.
// proposalLimit compares and hashes by its bit pattern.

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "qor/data/model/user/dashboard_data.h"
#include "qor/tools/record.h"

namespace qor {

struct UserData {
  int32_t id;
  std::string name;
  std::string fullName;
  std::string email;
  // Not passed on by UserMapper, unlike the dashboards below.
  std::vector<int32_t> roles;
  std::vector<DashboardData> dashboards;
  bool isDashboard;
  bool isUniversalUser;
  // Under bitwise comparison 0.0f and -0.0f count as different, while a NaN equals another NaN
  // with the same bits.
  float proposalLimit;
  int32_t proposalCurrencyId;
  bool isAccountPayableManager;
  bool isMlpUser;
  bool isEulaSigned;
  int32_t subscriberId;
  // Read by both mappers, so it appears in the host's User and in the domain's UserSettings.
  int32_t defaultHvUserSetupId;

  static constexpr std::string_view kTypeName = "UserData";
  // Lists the fifteen members in declaration order; a new member needs its own entry here.
  static constexpr auto kFields =
      std::tuple{field("id", &UserData::id),
                 field("name", &UserData::name),
                 field("fullName", &UserData::fullName),
                 field("email", &UserData::email),
                 field("roles", &UserData::roles),
                 field("dashboards", &UserData::dashboards),
                 field("isDashboard", &UserData::isDashboard),
                 field("isUniversalUser", &UserData::isUniversalUser),
                 field("proposalLimit", &UserData::proposalLimit),
                 field("proposalCurrencyId", &UserData::proposalCurrencyId),
                 field("isAccountPayableManager", &UserData::isAccountPayableManager),
                 field("isMlpUser", &UserData::isMlpUser),
                 field("isEulaSigned", &UserData::isEulaSigned),
                 field("subscriberId", &UserData::subscriberId),
                 field("defaultHvUserSetupId", &UserData::defaultHvUserSetupId)};
  QOR_RECORD(UserData)
};

}  // namespace qor
