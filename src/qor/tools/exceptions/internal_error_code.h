#pragma once

// The service's internal error codes (codes of its error documents, not HTTP
// statuses). The failure mappers look for them in
// CoreException::Network::Response::internalCodes.

#include <array>
#include <cstdint>
#include <string_view>

#include "qor/tools/exceptions/enum_values.h"

namespace qor {

enum class InternalErrorCode : int32_t {
  DATA_NOT_FOUND,
  BAD_REQUEST,
  UNAUTHORIZED,
  ACCOUNT_LOCKED,
};

std::string_view enumName(InternalErrorCode entry);

// The numeric code of the entry: 502, 503, 504, 40303.
int32_t errorCode(InternalErrorCode entry);

template <>
struct EnumValues<InternalErrorCode> {
  static constexpr std::array kAll{InternalErrorCode::DATA_NOT_FOUND,
                                   InternalErrorCode::BAD_REQUEST, InternalErrorCode::UNAUTHORIZED,
                                   InternalErrorCode::ACCOUNT_LOCKED};
};

}  // namespace qor
