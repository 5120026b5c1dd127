/*
 * Builds the host's user field by field, converting the nested dashboards first so that the
 * finished list can be moved into the result.
 */
#include "qor/data/mapper/user_mapper.h"

namespace qor {

User UserMapper::map(const UserData& data) const {
  std::vector<Dashboard> dashboards;
  dashboards.reserve(data.dashboards.size());
  // Only id and name are taken from each element; an empty source list gives an empty result list.
  for (const auto& dashboard : data.dashboards)
    dashboards.push_back({dashboard.id, dashboard.name});
  return User{.id = data.id,
              .name = data.name,
              .fullName = data.fullName,
              .email = data.email,
              .dashboards = std::move(dashboards),
              .isAccountPayableManager = data.isAccountPayableManager,
              .proposalLimit = data.proposalLimit,
              .proposalCurrencyId = data.proposalCurrencyId,
              .subscriberId = data.subscriberId,
              .defaultHvUserSetupId = data.defaultHvUserSetupId};
}

}  // namespace qor
