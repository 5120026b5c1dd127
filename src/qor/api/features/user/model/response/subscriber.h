#pragma once

// One subscriber (subsidiary) that the signed-in user of a universal account may switch to;
// id is the argument of QorAuthorizedUser::setCurrentSubscriber.

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "qor/tools/record.h"

namespace qor {

struct Subscriber {
  int32_t id;
  std::string name;
  std::string description;
  bool isCurrent;

  static constexpr std::string_view kTypeName = "Subscriber";
  static constexpr auto kFields = std::tuple{
      field("id", &Subscriber::id), field("name", &Subscriber::name),
      field("description", &Subscriber::description), field("isCurrent", &Subscriber::isCurrent)};
  QOR_RECORD(Subscriber)
};

}  // namespace qor
