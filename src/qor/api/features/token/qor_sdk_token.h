#pragma once

// The token values handed to the host by QorToken. Both are secrets: the text form masks them.

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "qor/tools/record.h"

namespace qor {

struct QorSdkToken {
  std::string token;
  std::string authorization;

  static constexpr std::string_view kTypeName = "QorSdkToken";
  static constexpr auto kFields =
      std::tuple{secretField("token", &QorSdkToken::token),
                 secretField("authorization", &QorSdkToken::authorization)};
  QOR_RECORD(QorSdkToken)
};

}  // namespace qor
