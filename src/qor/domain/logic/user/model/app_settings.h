#pragma once

// The application settings the domain answers setting checks from.

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "qor/tools/record.h"

namespace qor {

struct AppSettings {
  bool isAssetFirstWorkOrderCreation;

  static constexpr std::string_view kTypeName = "AppSettings";
  static constexpr auto kFields = std::tuple{
      field("isAssetFirstWorkOrderCreation", &AppSettings::isAssetFirstWorkOrderCreation)};
  QOR_RECORD(AppSettings)
};

}  // namespace qor
