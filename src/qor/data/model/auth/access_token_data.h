#pragma once

// The tokens of one token response. The text form masks token and refreshToken.

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "qor/tools/record.h"

namespace qor {

struct AccessTokenData {
  std::string token;
  std::string tokenType;
  std::string refreshToken;

  static constexpr std::string_view kTypeName = "AccessTokenData";
  static constexpr auto kFields =
      std::tuple{secretField("token", &AccessTokenData::token),
                 field("tokenType", &AccessTokenData::tokenType),
                 secretField("refreshToken", &AccessTokenData::refreshToken)};
  QOR_RECORD(AccessTokenData)
};

}  // namespace qor
