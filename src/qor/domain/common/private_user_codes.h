#pragma once

#include <cstdint>

namespace qor {

// Subscriber ids with a meaning of their own.
struct PrivateUserCodes {
  // No particular subsidiary is requested.
  static constexpr int32_t kNoSubscriberId = -1;
};

}  // namespace qor
