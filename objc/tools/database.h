#pragma once

#include <string_view>

namespace qor {

// The SDK's database file, in the databases folder of the app container.
struct Database {
  static constexpr std::string_view kName = "qorsdk.db";
};

}  // namespace qor
