#pragma once

// The signed-in account, derived from a freshly loaded profile.

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "qor/tools/record.h"

namespace qor {

struct AccountData {
  int32_t accountId;
  bool isUniversal;

  static constexpr std::string_view kTypeName = "AccountData";
  static constexpr auto kFields = std::tuple{field("accountId", &AccountData::accountId),
                                             field("isUniversal", &AccountData::isUniversal)};
  QOR_RECORD(AccountData)
};

}  // namespace qor
