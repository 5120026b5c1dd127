#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "qor/json/json_binding.h"
#include "qor/tools/record.h"

namespace qor {

// Error body of a client-error response. The codes travel as texts (a bare
// number under the lenient reader reads as its digits); the caller converts.
struct ErrorCodeRemote {
  std::string errorCode;
  std::optional<std::vector<std::string>> errorCodes;
  std::string errorMessage;

  static constexpr std::string_view kTypeName = "ErrorCodeRemote";
  static constexpr auto kFields = std::tuple{field("errorCode", &ErrorCodeRemote::errorCode),
                                             field("errorCodes", &ErrorCodeRemote::errorCodes),
                                             field("errorMessage", &ErrorCodeRemote::errorMessage)};

  static constexpr std::string_view kSerialName =
      "com.halvane.qorsdk.data.core.remote.models.response.error.ErrorCodeRemote";
  static constexpr auto kJsonElements =
      std::tuple{json::requiredKey("ErrorCode", &ErrorCodeRemote::errorCode),
                 json::optionalKey("ErrorCodes", &ErrorCodeRemote::errorCodes),
                 json::requiredKey("ErrorMessage", &ErrorCodeRemote::errorMessage)};

  QOR_RECORD(ErrorCodeRemote)
};

}  // namespace qor
