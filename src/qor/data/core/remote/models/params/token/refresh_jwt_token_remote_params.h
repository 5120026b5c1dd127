#pragma once

#include <string>
#include <string_view>
#include <tuple>

#include "qor/json/json_binding.h"
#include "qor/tools/record.h"

namespace qor {

// JSON body of the JWT refresh. Every body the SDK builds carries the grant
// type kRefreshTokenGrantType; a read keeps whatever text the body holds.
struct RefreshJwtTokenRemoteParams {
  static constexpr std::string_view kRefreshTokenGrantType = "refresh_token";

  std::string grantType;
  std::string refreshToken;

  static constexpr std::string_view kTypeName = "RefreshJwtTokenRemoteParams";
  static constexpr auto kFields =
      std::tuple{field("grantType", &RefreshJwtTokenRemoteParams::grantType),
                 secretField("refreshToken", &RefreshJwtTokenRemoteParams::refreshToken)};

  static constexpr std::string_view kSerialName =
      "com.halvane.qorsdk.data.core.remote.models.params.token.RefreshJwtTokenRemoteParams";
  static constexpr auto kJsonElements =
      std::tuple{json::requiredKey("grant_type", &RefreshJwtTokenRemoteParams::grantType),
                 json::requiredKey("refresh_token", &RefreshJwtTokenRemoteParams::refreshToken)};

  QOR_RECORD(RefreshJwtTokenRemoteParams)
};

}  // namespace qor
