#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qor/domain/exceptions/core_exception.h"

namespace qor {

// Reads the service's error document ("ErrorCode", optional "ErrorCodes", "ErrorMessage") out
// of a response body. Stateless; the lenient JSON reader is the one of the wire bodies.
//
// Threads: any. Never throws: a body that is not a usable error document yields nothing.
class ErrorCodeMapper {
 public:
  ErrorCodeMapper() = default;

  // The document as a Response carrying statusCode as its HTTP code, or nothing when the text is
  // not JSON, lacks "ErrorCode" or "ErrorMessage", or its "ErrorCode" is not a decimal int32.
  // The text is read as received; the Response's message shown outside has each of
  // `echoedSecrets` (the request's secret values) masked, its received message keeps them.
  std::optional<CoreException::Network::Response> map(
      std::string_view jsonString, int32_t statusCode,
      const std::vector<std::string>& echoedSecrets = {}) const;
};

}  // namespace qor
