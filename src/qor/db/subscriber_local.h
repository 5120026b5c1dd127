#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "qor/db/row.h"

namespace qor::db {

// A row of table SubscriberLocal: one subsidiary, `isCurrent` marking the
// current subscriber.
struct SubscriberLocal {
  int32_t id;
  std::string name;
  std::string description;
  bool isCurrent;

  static constexpr std::string_view kTypeName = "SubscriberLocal";
  static constexpr auto kFields =
      std::tuple{field("id", &SubscriberLocal::id), field("name", &SubscriberLocal::name),
                 field("description", &SubscriberLocal::description),
                 field("isCurrent", &SubscriberLocal::isCurrent)};
  QOR_ROW(SubscriberLocal)
};

}  // namespace qor::db
