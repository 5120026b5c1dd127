#pragma once

// One subsidiary the user may switch to. Only the cache store sets isCurrent.

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "qor/tools/record.h"

namespace qor {

struct SubscriberData {
  int32_t id;
  std::string name;
  std::string description;
  bool isCurrent;

  static constexpr std::string_view kTypeName = "SubscriberData";
  static constexpr auto kFields =
      std::tuple{field("id", &SubscriberData::id), field("name", &SubscriberData::name),
                 field("description", &SubscriberData::description),
                 field("isCurrent", &SubscriberData::isCurrent)};
  QOR_RECORD(SubscriberData)
};

}  // namespace qor
