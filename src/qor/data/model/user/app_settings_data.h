/*
 * Ties one setting to the setup it was loaded for, and names both fields in kFields so that
 * generic record code can reach them.
 */
#pragma once

// The application settings of one request setup.

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "qor/tools/record.h"

namespace qor {

struct AppSettingsData {
  int32_t setupId;
  bool isAssetFirstWorkOrderCreation;

  static constexpr std::string_view kTypeName = "AppSettingsData";
  // Must stay below the members: this initialiser sees only names declared above it.
  static constexpr auto kFields = std::tuple{
      field("setupId", &AppSettingsData::setupId),
      field("isAssetFirstWorkOrderCreation", &AppSettingsData::isAssetFirstWorkOrderCreation)};
  QOR_RECORD(AppSettingsData)
};

}  // namespace qor
