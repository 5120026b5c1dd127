/*
 * Supplies the media type test that receiveJson applies before decoding, and the exception it
 * throws when the test fails.
 */
#include "qor/data/core/remote/tools/json_body.h"

namespace qor {

// An empty media type is shown as "none", as in "No transformation found: none ->
// AuthTokenRemote".
NoTransformationFoundException::NoTransformationFoundException(const std::string& mediaType,
                                                               std::string_view typeName)
    : Failure("No transformation found: " + (mediaType.empty() ? std::string("none") : mediaType) +
              " -> " + std::string(typeName)) {}

std::string NoTransformationFoundException::qualifiedName() const {
  return "qor.remote.NoTransformationFoundException";
}

bool isJsonMediaType(std::string_view mediaType) {
  if (mediaType == "application/json") return true;
  constexpr std::string_view kPrefix = "application/";
  constexpr std::string_view kSuffix = "+json";
  // The size test comes first so that neither substr can run out of range; being strict, it also
  // refuses "application/+json" (17 characters, 12 + 5).
  return mediaType.size() > kPrefix.size() + kSuffix.size() &&
         mediaType.substr(0, kPrefix.size()) == kPrefix &&
         mediaType.substr(mediaType.size() - kSuffix.size()) == kSuffix;
}

}  // namespace qor
