/*
 * Converts a user to its stored row and back, filling each result by position. The dashboards are
 * rebuilt one by one because the two sides use different element types; the other values are
 * copied as they are.
 */
#include "qor/data/core/local/mapper/user_local_mapper.h"

namespace qor {

db::UserLocal UserLocalMapper::mapDataToLocal(const UserData& model) const {
  std::vector<local::DashboardDataLocal> dashboards;
  dashboards.reserve(model.dashboards.size());
  // Carries over only id and name, so a further dashboard field has to be added in both
  // directions.
  for (const auto& d : model.dashboards) dashboards.push_back({d.id, d.name});
  // The order must follow UserLocal's fields: neighbours of the same type, such as name and
  // fullName, would still compile when swapped.
  return db::UserLocal{model.id,
                       model.name,
                       model.fullName,
                       model.email,
                       model.roles,
                       std::move(dashboards),
                       model.isDashboard,
                       model.isUniversalUser,
                       model.proposalLimit,
                       model.proposalCurrencyId,
                       model.isAccountPayableManager,
                       model.isMlpUser,
                       model.isEulaSigned,
                       model.subscriberId,
                       model.defaultHvUserSetupId};
}

UserData UserLocalMapper::mapLocalToData(const db::UserLocal& local) const {
  std::vector<DashboardData> dashboards;
  dashboards.reserve(local.dashboards.size());
  for (const auto& d : local.dashboards) dashboards.push_back({d.id, d.name});
  // Follows UserData's field order under the same rule; the row's eulaSigned fills the model's
  // isEulaSigned.
  return UserData{local.id,
                  local.name,
                  local.fullName,
                  local.email,
                  local.roles,
                  std::move(dashboards),
                  local.isDashboard,
                  local.isUniversalUser,
                  local.proposalLimit,
                  local.proposalCurrencyId,
                  local.isAccountPayableManager,
                  local.isMlpUser,
                  local.eulaSigned,
                  local.subscriberId,
                  local.defaultHvUserSetupId};
}

}  // namespace qor
