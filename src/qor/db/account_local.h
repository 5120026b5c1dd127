#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "qor/db/row.h"

namespace qor::db {

// A row of table AccountLocal: the signed-in user's account kind.
struct AccountLocal {
  int32_t id;
  bool isUniversalUser;

  static constexpr std::string_view kTypeName = "AccountLocal";
  static constexpr auto kFields = std::tuple{
      field("id", &AccountLocal::id), field("isUniversalUser", &AccountLocal::isUniversalUser)};
  QOR_ROW(AccountLocal)
};

}  // namespace qor::db
