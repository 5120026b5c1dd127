/*
 * Holds a dashboard's id and optional name, with one member list for the record support and
 * another for JSON; UserProfileRemoteMapper turns each element into a DashboardData.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "qor/json/json_binding.h"
#include "qor/tools/record.h"

namespace qor {

// One element of the profile's "Dashboards" list.
struct DashboardRemote {
  // Read from the key "SetupId", although the member and the data model call it id.
  int32_t id = 0;
  std::optional<std::string> name;

  static constexpr std::string_view kTypeName = "DashboardRemote";
  static constexpr auto kFields =
      std::tuple{field("id", &DashboardRemote::id), field("name", &DashboardRemote::name)};

  static constexpr std::string_view kSerialName =
      "com.halvane.qorsdk.data.core.remote.models.response.user.dashboards.DashboardRemote";
  static constexpr auto kJsonElements =
      std::tuple{json::requiredKey("SetupId", &DashboardRemote::id),
                 json::optionalKey("Name", &DashboardRemote::name)};

  QOR_RECORD(DashboardRemote)
};

}  // namespace qor
