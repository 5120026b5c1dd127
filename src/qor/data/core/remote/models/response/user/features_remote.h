#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "qor/json/json_binding.h"
#include "qor/tools/record.h"

namespace qor {

// Body of the features response: the keys of the features that are on, in
// the order the service sent them (duplicates and unknown keys kept).
struct FeaturesRemote {
  std::optional<std::vector<std::string>> features;

  static constexpr std::string_view kTypeName = "FeaturesRemote";
  static constexpr auto kFields = std::tuple{field("features", &FeaturesRemote::features)};

  static constexpr std::string_view kSerialName =
      "com.halvane.qorsdk.data.core.remote.models.response.user.FeaturesRemote";
  static constexpr auto kJsonElements =
      std::tuple{json::optionalKey("Features", &FeaturesRemote::features)};

  QOR_RECORD(FeaturesRemote)
};

}  // namespace qor
