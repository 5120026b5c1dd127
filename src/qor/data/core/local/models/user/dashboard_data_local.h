#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "qor/tools/record.h"

namespace qor::local {

// The stored form of one dashboard in the user row's "dashboards" column.
// Written and read as {"id":<int>,"name":"<text>"} by DashboardAdapter.
struct DashboardDataLocal {
  int32_t id;
  std::string name;

  static constexpr std::string_view kTypeName = "DashboardDataLocal";
  static constexpr std::string_view kSerialName =
      "com.halvane.qorsdk.data.core.local.models.user.DashboardDataLocal";
  static constexpr auto kFields =
      std::tuple{field("id", &DashboardDataLocal::id), field("name", &DashboardDataLocal::name)};
  QOR_RECORD(DashboardDataLocal)
};

}  // namespace qor::local
