/*
 * Converts a decoded profile into the user model, resolving optional values here so that its
 * readers meet plain ones. The nested dashboards and proposal limit are unpacked first, then one
 * initializer fills the whole result.
 */
#include "qor/data/core/remote/mapper/user_profile_remote_mapper.h"

#include "qor/data/core/remote/tools/or_false.h"

namespace qor {

UserData UserProfileRemoteMapper::map(const UserProfileMainRemote::UserProfileRemote& model) const {
  std::vector<DashboardData> dashboards;
  if (model.dashboards) {
    for (const auto& dashboard : *model.dashboards) {
      dashboards.push_back(DashboardData{dashboard.id, dashboard.name.value_or("")});
    }
  }
  // The limit can be absent at two levels: the options object or the limit inside it. Both leave
  // this empty, so amount and currency id become 0 together.
  std::optional<UserProfileMainRemote::UserLimitRemote> limit;
  if (model.userLimitOptions) limit = model.userLimitOptions->proposalLimit;
  return UserData{
      .id = model.userId,
      .name = model.name,
      .fullName = model.fullName.value_or(""),
      .email = model.email.value_or(""),
      .roles = model.roles.value_or(std::vector<int32_t>{}),
      .dashboards = std::move(dashboards),
      .isDashboard = orFalse(model.isDashboard),
      .isUniversalUser = orFalse(model.isUniversalUser),
      .proposalLimit = limit ? limit->amount : 0.0f,
      .proposalCurrencyId = limit ? limit->currencyId : 0,
      .isAccountPayableManager = orFalse(model.isAccountPayableManager),
      .isMlpUser = orFalse(model.isMlpUser),
      .isEulaSigned = orFalse(model.eulaSigned),
      .subscriberId = model.subscriberId.value_or(0),
      .defaultHvUserSetupId = model.defaultHvUserSetupId.value_or(0),
  };
}

}  // namespace qor
