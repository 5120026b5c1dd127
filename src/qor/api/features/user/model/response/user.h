/*
 * Describes the profile as a plain value whose field table pairs each member with its text name,
 * so that code can walk the members without naming them.
 */
#pragma once

// The signed-in user's cached profile, the value of QorAuthorizedUser::subscribeUser.
// proposalLimit compares and hashes by its bit pattern (0.0 and -0.0 differ).

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "qor/api/features/user/model/response/dashboard.h"
#include "qor/tools/record.h"

namespace qor {

// The numbers and the flag have no default initializers, so a User declared without braces or
// values holds indeterminate ones.
struct User {
  int32_t id;
  std::string name;
  std::string fullName;
  std::string email;
  std::vector<Dashboard> dashboards;
  bool isAccountPayableManager;
  float proposalLimit;
  int32_t proposalCurrencyId;
  int32_t subscriberId;
  int32_t defaultHvUserSetupId;

  static constexpr std::string_view kTypeName = "User";
  // A member added above needs an entry here as well; code that walks this table does not see a
  // member that is missing from it.
  static constexpr auto kFields =
      std::tuple{field("id", &User::id),
                 field("name", &User::name),
                 field("fullName", &User::fullName),
                 field("email", &User::email),
                 field("dashboards", &User::dashboards),
                 field("isAccountPayableManager", &User::isAccountPayableManager),
                 field("proposalLimit", &User::proposalLimit),
                 field("proposalCurrencyId", &User::proposalCurrencyId),
                 field("subscriberId", &User::subscriberId),
                 field("defaultHvUserSetupId", &User::defaultHvUserSetupId)};
  QOR_RECORD(User)
};

}  // namespace qor
