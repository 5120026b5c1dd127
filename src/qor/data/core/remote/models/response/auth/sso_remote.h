#pragma once

#include <string>
#include <string_view>
#include <tuple>

#include "qor/json/json_binding.h"
#include "qor/tools/record.h"

namespace qor {

// Body of the SSO identity-provider lookup: the SSO sign-in URL.
struct SsoRemote {
  std::string sso;

  static constexpr std::string_view kTypeName = "SsoRemote";
  static constexpr auto kFields = std::tuple{field("sso", &SsoRemote::sso)};

  static constexpr std::string_view kSerialName =
      "com.halvane.qorsdk.data.core.remote.models.response.auth.SsoRemote";
  static constexpr auto kJsonElements = std::tuple{json::requiredKey("SSO", &SsoRemote::sso)};

  QOR_RECORD(SsoRemote)
};

}  // namespace qor
