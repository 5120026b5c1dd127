#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "qor/http/http_headers.h"

namespace qor::http {

// One received response, fully buffered, so its body can be read any number of times.
struct HttpResponse {
  int status = 0;
  HttpHeaders headers;
  std::string body;
  // The URL that answered. The client sets it to the last hop of the redirects it followed.
  std::string url;

  std::optional<std::string> header(std::string_view name) const {
    return findHeader(headers, name);
  }
  // The Content-Type without parameters, in lower case; empty when absent.
  std::string mediaType() const;
};

}  // namespace qor::http
