/*
 * Carries a single optional setting, listed once under its C++ name for the record support and
 * once under its JSON key.
 */
#pragma once

#include <optional>
#include <string_view>
#include <tuple>

#include "qor/json/json_binding.h"
#include "qor/tools/record.h"

namespace qor {

// Body of the feedback-setup response of the dashboard settings.
struct DashboardSettingsRemote {
  // Three states: true, false, or empty when the service gave no value. The key is optional, so a
  // body without it still reads, and the reader of this field has to choose the default.
  std::optional<bool> answeringCustomQuestionOptional;

  static constexpr std::string_view kTypeName = "DashboardSettingsRemote";
  static constexpr auto kFields =
      std::tuple{field("answeringCustomQuestionOptional",
                       &DashboardSettingsRemote::answeringCustomQuestionOptional)};

  static constexpr std::string_view kSerialName =
      "com.halvane.qorsdk.data.core.remote.models.response.user.dashboards."
      "DashboardSettingsRemote";
  static constexpr auto kJsonElements =
      std::tuple{json::optionalKey("AnsweringCustomQuestionOptional",
                                   &DashboardSettingsRemote::answeringCustomQuestionOptional)};

  QOR_RECORD(DashboardSettingsRemote)
};

}  // namespace qor
