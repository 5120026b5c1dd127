#pragma once

#include <string>
#include <string_view>
#include <tuple>

#include "qor/json/json_binding.h"
#include "qor/tools/record.h"

namespace qor {

// JSON body of the JWT sign-in with user id and password; the user id goes
// out under "username". The text form masks the password.
struct RetrieveJwtAccessTokenRemoteParams {
  std::string userId;
  std::string password;

  static constexpr std::string_view kTypeName = "RetrieveJwtAccessTokenRemoteParams";
  static constexpr auto kFields =
      std::tuple{field("userId", &RetrieveJwtAccessTokenRemoteParams::userId),
                 secretField("password", &RetrieveJwtAccessTokenRemoteParams::password)};

  static constexpr std::string_view kSerialName =
      "com.halvane.qorsdk.data.core.remote.models.params.token.RetrieveJwtAccessTokenRemoteParams";
  static constexpr auto kJsonElements =
      std::tuple{json::requiredKey("username", &RetrieveJwtAccessTokenRemoteParams::userId),
                 json::requiredKey("password", &RetrieveJwtAccessTokenRemoteParams::password)};

  QOR_RECORD(RetrieveJwtAccessTokenRemoteParams)
};

}  // namespace qor
