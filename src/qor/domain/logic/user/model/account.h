#pragma once

// The signed-in account: its user id and whether it may switch subscribers.

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "qor/tools/record.h"

namespace qor {

struct Account {
  int32_t accountId;
  bool isUniversal;

  static constexpr std::string_view kTypeName = "Account";
  static constexpr auto kFields = std::tuple{field("accountId", &Account::accountId),
                                             field("isUniversal", &Account::isUniversal)};
  QOR_RECORD(Account)
};

}  // namespace qor
