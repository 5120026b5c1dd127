/*
 * Turns an entry into its name or number by using its ordinal as the index into one table, so the
 * rows must stay in the enum's declaration order.
 */
#include "qor/tools/exceptions/internal_error_code.h"

#include <cstddef>

namespace qor {
namespace {

struct ErrorCodeEntry {
  std::string_view name;
  int32_t code;
};

constexpr std::array<ErrorCodeEntry, 4> kErrorCodes{{
    {"DATA_NOT_FOUND", 502},
    {"BAD_REQUEST", 503},
    {"UNAUTHORIZED", 504},
    {"ACCOUNT_LOCKED", 40303},
}};

}  // namespace

std::string_view enumName(InternalErrorCode entry) {
  // A value cast from outside the enum makes at() throw std::out_of_range.
  return kErrorCodes.at(static_cast<std::size_t>(entry)).name;
}

int32_t errorCode(InternalErrorCode entry) {
  return kErrorCodes.at(static_cast<std::size_t>(entry)).code;
}

}  // namespace qor
