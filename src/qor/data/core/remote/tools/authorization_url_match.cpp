/*
 * Decides by substring tests on normalised text whether a request URL belongs to a list of
 * authorization URLs, and can keep the normalised list between calls.
 */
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
  // A fresh matcher per call shares no state between callers, at the price of normalising the
  // whole list each time.
  return AuthorizationUrlMatcher().matches(requestUrl, authorizationUrls);
}

bool AuthorizationUrlMatcher::matches(std::string_view requestUrl,
                                      std::vector<std::string> authorizationUrls) {
  if (authorizationUrls != listed_) {
    std::vector<std::string> normalized;
    normalized.reserve(authorizationUrls.size());
    for (const auto& url : authorizationUrls) normalized.push_back(normalizeUrlForMatching(url));
    // Both members change only after every entry is normalised, so an exception in the loop leaves
    // the old pair matching.
    normalized_ = std::move(normalized);
    listed_ = std::move(authorizationUrls);
  }
  const auto request = normalizeUrlForMatching(requestUrl);
  for (const auto& entry : normalized_) {
    if (entry.find(request) != std::string::npos || request.find(entry) != std::string::npos) {
      return true;
    }
  }
  return false;
}

}  // namespace qor
