#pragma once

// One dashboard of the signed-in user's profile.

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "qor/tools/record.h"

namespace qor {

struct Dashboard {
  int32_t id;
  std::string name;

  static constexpr std::string_view kTypeName = "Dashboard";
  static constexpr auto kFields =
      std::tuple{field("id", &Dashboard::id), field("name", &Dashboard::name)};
  QOR_RECORD(Dashboard)
};

}  // namespace qor
