#include "qor/data/core/remote/tools/authorization_url_match.h"

#include "qor/http/url.h"

namespace qor {

std::string normalizeUrlForMatching(std::string_view url) {
  auto parsed = http::Url::parse(url);
  if (!parsed) return std::string(url);
  // A written default port would make the stored base URL and the request URL differ only in
  // form, and the request would go out unsigned.
  if (parsed->port && ((parsed->scheme == "https" && *parsed->port == 443) ||
                       (parsed->scheme == "http" && *parsed->port == 80))) {
    parsed->port.reset();
  }
  parsed->fragment.reset();
  return parsed->toString();
}

bool matchesAuthorizationUrl(std::string_view requestUrl,
                             const std::vector<std::string>& authorizationUrls) {
  const auto request = normalizeUrlForMatching(requestUrl);
  for (const auto& url : authorizationUrls) {
    const auto entry = normalizeUrlForMatching(url);
    if (entry.find(request) != std::string::npos || request.find(entry) != std::string::npos) {
      return true;
    }
  }
  return false;
}

}  // namespace qor
