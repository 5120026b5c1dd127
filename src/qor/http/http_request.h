#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "qor/http/attributes.h"
#include "qor/http/form_url_encoding.h"
#include "qor/http/http_headers.h"

namespace qor::http {

// The three limits of one exchange.
struct HttpTimeouts {
  // The whole exchange, from sending the request to the end of the response.
  std::chrono::milliseconds request{25000};
  // Establishing the connection.
  std::chrono::milliseconds connect{10000};
  // The longest silence between two pieces of data while sending or receiving.
  std::chrono::milliseconds socket{25000};
};

// The largest response body the client accepts, far above any answer of the service; a longer
// one fails the request with ResponseTooLargeException before the rest is read.
inline constexpr std::size_t kMaxResponseBodyBytes = 4 * 1024 * 1024;

inline constexpr std::string_view kContentTypeJson = "application/json";
inline constexpr std::string_view kContentTypeForm = "application/x-www-form-urlencoded";

// One request, as the client pipeline and the engines see it. A plain value: copy it to send it
// again. The body holds the exact bytes to send.
struct HttpRequest {
  std::string method = "GET";
  // Absolute URL, query included, already encoded.
  std::string url;
  HttpHeaders headers;
  std::string body;
  HttpTimeouts timeouts;
  // Whether the engine itself follows redirects. The client follows them on its own and always
  // sends with this off.
  bool followRedirects = false;
  // Engines stop receiving once a body grows beyond this and fail with ResponseTooLargeException.
  std::size_t maxResponseBodyBytes = kMaxResponseBodyBytes;
  // Markers and values that travel with the request through the pipeline; engines ignore them.
  Attributes attributes;

  void appendHeader(std::string name, std::string value) {
    headers.emplace_back(std::move(name), std::move(value));
  }
  std::optional<std::string> header(std::string_view name) const {
    return findHeader(headers, name);
  }
  // Sets the body and replaces any Content-Type.
  void setBody(std::string bytes, std::string_view contentType);
  // A JSON text the caller wrote, sent as "application/json".
  void setJsonBody(std::string json) { setBody(std::move(json), kContentTypeJson); }
  // The form encoding of `fields`, sent as "application/x-www-form-urlencoded".
  void setFormBody(const FormFields& fields) { setBody(encodeForm(fields), kContentTypeForm); }
  // Appends `key`=`value`, form-encoded, to the URL's query.
  void addQueryParameter(std::string_view key, std::string_view value) {
    url = appendQueryParameter(url, key, value);
  }
};

}  // namespace qor::http
