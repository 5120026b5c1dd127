/*
 * Carries one optional id, listed once for the record support and once for JSON reading.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <tuple>

#include "qor/json/json_binding.h"
#include "qor/tools/record.h"

namespace qor {

// Body of the setup-general response: the user's dashboard id, if any.
struct DashboardUserSettingsRemote {
  // Empty means the user has no dashboard id. Test for that before using the value, since an id of
  // 0 would be a present value, not an absent one.
  std::optional<int32_t> setupId;

  static constexpr std::string_view kTypeName = "DashboardUserSettingsRemote";
  static constexpr auto kFields =
      std::tuple{field("setupId", &DashboardUserSettingsRemote::setupId)};

  static constexpr std::string_view kSerialName =
      "com.halvane.qorsdk.data.core.remote.models.response.user.dashboards."
      "DashboardUserSettingsRemote";
  static constexpr auto kJsonElements =
      std::tuple{json::optionalKey("SetupId", &DashboardUserSettingsRemote::setupId)};

  QOR_RECORD(DashboardUserSettingsRemote)
};

}  // namespace qor
