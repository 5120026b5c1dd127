/*
 * Describes one response body twice: kFields lists the members by their C++ names for the record
 * support, and kJsonElements ties the same members to the service's JSON keys. A new member has to
 * be added to both lists to take part in both.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <tuple>

#include "qor/json/json_binding.h"
#include "qor/tools/record.h"

namespace qor {

// Body of the request-setup response of the dashboard settings.
struct AppSettingsRemote {
  int32_t setupId = 0;
  // Empty when the service did not state the setting, which stays distinct from an explicit false.
  std::optional<bool> assetFirstWorkOrderCreation;

  static constexpr std::string_view kTypeName = "AppSettingsRemote";
  static constexpr auto kFields = std::tuple{
      field("setupId", &AppSettingsRemote::setupId),
      field("assetFirstWorkOrderCreation", &AppSettingsRemote::assetFirstWorkOrderCreation)};

  static constexpr std::string_view kSerialName =
      "com.halvane.qorsdk.data.core.remote.models.response.user.dashboards.AppSettingsRemote";
  static constexpr auto kJsonElements =
      std::tuple{json::requiredKey("SetupId", &AppSettingsRemote::setupId),
                 json::optionalKey("AssetFirstWorkOrderCreation",
                                   &AppSettingsRemote::assetFirstWorkOrderCreation)};

  QOR_RECORD(AppSettingsRemote)
};

}  // namespace qor
