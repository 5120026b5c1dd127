#pragma once

// One dashboard of the user (an element of UserData::dashboards).

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "qor/tools/record.h"

namespace qor {

struct DashboardData {
  int32_t id;
  std::string name;

  static constexpr std::string_view kTypeName = "DashboardData";
  static constexpr auto kFields =
      std::tuple{field("id", &DashboardData::id), field("name", &DashboardData::name)};
  QOR_RECORD(DashboardData)
};

}  // namespace qor
