/*
 * Stores a request's body together with the single Content-Type entry that describes it.
 */
#include "qor/http/http_request.h"

namespace qor::http {

void HttpRequest::setBody(std::string bytes, std::string_view contentType) {
  body = std::move(bytes);
  removeHeader(headers, "Content-Type");
  headers.emplace_back("Content-Type", std::string(contentType));
}

}  // namespace qor::http
