#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "qor/json/json_binding.h"
#include "qor/tools/record.h"

namespace qor {

// JSON body of the request for a child subscriber's JWT. The service expects
// the subsidiary id as a JSON string of decimal digits, not as a number.
struct RetrieveChildSubscriberJwtTokenRemoteParams {
  std::string subsidiaryId;

  // The body for switching to the subsidiary `id`.
  static RetrieveChildSubscriberJwtTokenRemoteParams forSubsidiary(int32_t id) {
    return {std::to_string(id)};
  }

  static constexpr std::string_view kTypeName = "RetrieveChildSubscriberJwtTokenRemoteParams";
  static constexpr auto kFields =
      std::tuple{field("subsidiaryId", &RetrieveChildSubscriberJwtTokenRemoteParams::subsidiaryId)};

  static constexpr std::string_view kSerialName =
      "com.halvane.qorsdk.data.core.remote.models.response.auth."
      "RetrieveChildSubscriberJwtTokenRemoteParams";
  static constexpr auto kJsonElements = std::tuple{json::requiredKey(
      "subsidiary_id", &RetrieveChildSubscriberJwtTokenRemoteParams::subsidiaryId)};

  QOR_RECORD(RetrieveChildSubscriberJwtTokenRemoteParams)
};

}  // namespace qor
