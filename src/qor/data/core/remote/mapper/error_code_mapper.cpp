/*
 * Decodes an error body, parses its textual codes as int32 and assembles a Response with both the
 * received and the masked message. A bad main code or any exception gives nullopt, while a bad
 * entry in the code list is merely dropped.
 */
#include "qor/data/core/remote/mapper/error_code_mapper.h"

#include <charconv>
#include <string>
#include <vector>

#include "qor/data/core/remote/models/response/error/error_code_remote.h"
#include "qor/http/log_masking.h"
#include "qor/json/json_binding.h"

namespace qor {

namespace {

// A decimal int32: an optional leading sign, then digits only.
std::optional<int32_t> parseDecimal(std::string_view text) {
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    // from_chars takes a minus but no plus, so the plus is stripped by hand; without this check
    // "+-5" would then pass as -5.
    if (!text.empty() && text.front() == '-') return std::nullopt;
  }
  if (text.empty() || text == "-") return std::nullopt;
  int32_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // "2147483648" fails on range, and "504x" fails because parsing stops before the end.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<CoreException::Network::Response> ErrorCodeMapper::map(
    std::string_view jsonString, int32_t statusCode,
    const std::vector<std::string>& echoedSecrets) const {
  try {
    auto document = json::decodeJson<ErrorCodeRemote>(jsonString);
    auto internalCode = parseDecimal(document.errorCode);
    if (!internalCode) return std::nullopt;
    std::vector<int32_t> internalCodes;
    // A list that is present but empty stays empty; only an absent one falls back to the main
    // code.
    if (document.errorCodes) {
      for (const auto& code : *document.errorCodes) {
        if (auto parsed = parseDecimal(code)) internalCodes.push_back(*parsed);
      }
    } else {
      internalCodes.push_back(*internalCode);
    }
    // Masking has to come first, because the return statement moves the message away.
    auto shown = http::maskValues(document.errorMessage, echoedSecrets);
    return CoreException::Network::Response(statusCode, *internalCode, std::move(internalCodes),
                                            std::move(document.errorMessage), std::move(shown));
  } catch (...) {
    // Anything that is not a usable error document is simply not one.
    return std::nullopt;
  }
}

}  // namespace qor
