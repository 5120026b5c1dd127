#pragma once

#include <string>
#include <string_view>
#include <tuple>

#include "qor/json/json_binding.h"

namespace qor {

// Body of every token response. Deliberately not a record: no value
// equality, hash or text form, so its tokens never reach a text.
// All three keys are required and none may be null.
struct AuthTokenRemote {
  std::string token;
  std::string tokenType;
  std::string refreshToken;

  static constexpr std::string_view kSerialName =
      "com.halvane.qorsdk.data.core.remote.models.response.auth.AuthTokenRemote";
  static constexpr auto kJsonElements =
      std::tuple{json::requiredKey("access_token", &AuthTokenRemote::token),
                 json::requiredKey("token_type", &AuthTokenRemote::tokenType),
                 json::requiredKey("refresh_token", &AuthTokenRemote::refreshToken)};
};

}  // namespace qor
