#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "qor/db/row.h"

namespace qor::db {

// A row of table AppSettingsLocal, keyed by the setup id.
struct AppSettingsLocal {
  int32_t id;
  bool isAssetFirstWorkOrderCreation;

  static constexpr std::string_view kTypeName = "AppSettingsLocal";
  static constexpr auto kFields = std::tuple{
      field("id", &AppSettingsLocal::id),
      field("isAssetFirstWorkOrderCreation", &AppSettingsLocal::isAssetFirstWorkOrderCreation)};
  QOR_ROW(AppSettingsLocal)
};

}  // namespace qor::db
