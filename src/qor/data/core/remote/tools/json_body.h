#pragma once

#include <string>
#include <string_view>

#include "qor/http/http_response.h"
#include "qor/json/json_binding.h"
#include "qor/tools/failure.h"

namespace qor {

// The answer's content type is not JSON, so the client has no reader for it. The message names
// the media type and the expected body type, nothing of the body.
class NoTransformationFoundException : public Failure {
 public:
  NoTransformationFoundException(const std::string& mediaType, std::string_view typeName);
  std::string qualifiedName() const override;
};

// Whether `mediaType` (lower case, no parameters) is one the client reads as JSON:
// "application/json" or "application/...+json".
bool isJsonMediaType(std::string_view mediaType);

// The response body read as T with the lenient reader. Throws NoTransformationFoundException for
// an answer that is not JSON, json::SerializationException for a body that is not a T.
template <class T>
T receiveJson(const http::HttpResponse& response, std::string_view typeName) {
  auto mediaType = response.mediaType();
  if (!isJsonMediaType(mediaType)) throw NoTransformationFoundException(mediaType, typeName);
  return json::decodeJson<T>(response.body);
}

}  // namespace qor
