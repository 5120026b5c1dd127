#pragma once

// The four base URLs of the service, the argument of QorTools::setupUrls:
// the SSO lookup, the token endpoints, the signed-in endpoints and the JWT refresh.

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "qor/tools/record.h"

namespace qor {

struct ConfigurationBaseUrlsParams {
  std::string hvUnAuthorizedUrl;
  std::string hvAuthorizationUrl;
  std::string hvAuthorizedUrl;
  std::string jwtAuthorizationUrl;

  static constexpr std::string_view kTypeName = "ConfigurationBaseUrlsParams";
  static constexpr auto kFields =
      std::tuple{field("hvUnAuthorizedUrl", &ConfigurationBaseUrlsParams::hvUnAuthorizedUrl),
                 field("hvAuthorizationUrl", &ConfigurationBaseUrlsParams::hvAuthorizationUrl),
                 field("hvAuthorizedUrl", &ConfigurationBaseUrlsParams::hvAuthorizedUrl),
                 field("jwtAuthorizationUrl", &ConfigurationBaseUrlsParams::jwtAuthorizationUrl)};
  QOR_RECORD(ConfigurationBaseUrlsParams)
};

}  // namespace qor
