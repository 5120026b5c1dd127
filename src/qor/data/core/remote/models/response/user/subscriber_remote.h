#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "qor/json/json_binding.h"
#include "qor/tools/record.h"

namespace qor {

// One element of the subsidiaries response (a JSON array, read as
// std::vector<SubscriberRemote>). "ShortName" must be present but may be null.
struct SubscriberRemote {
  int32_t id = 0;
  std::optional<std::string> name;
  std::optional<std::string> description;

  static constexpr std::string_view kTypeName = "SubscriberRemote";
  static constexpr auto kFields =
      std::tuple{field("id", &SubscriberRemote::id), field("name", &SubscriberRemote::name),
                 field("description", &SubscriberRemote::description)};

  static constexpr std::string_view kSerialName =
      "com.halvane.qorsdk.data.core.remote.models.response.user.SubscriberRemote";
  static constexpr auto kJsonElements =
      std::tuple{json::requiredKey("Id", &SubscriberRemote::id),
                 json::requiredKey("ShortName", &SubscriberRemote::name),
                 json::optionalKey("Description", &SubscriberRemote::description)};

  QOR_RECORD(SubscriberRemote)
};

}  // namespace qor
