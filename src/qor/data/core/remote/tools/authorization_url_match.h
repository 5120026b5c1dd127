#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qor {

// The form of a URL that the signed-in endpoint test compares: scheme and host in lower case and
// a port equal to the scheme's default (443 for https, 80 for http) left out; path and query
// unchanged. Text that is not an absolute URL (a bare path, when no base URL was set up) comes
// back unchanged.
std::string normalizeUrlForMatching(std::string_view url);

// Whether a request to `requestUrl` goes to a signed-in endpoint: some entry of
// `authorizationUrls` contains the request URL, or the request URL contains the entry, both taken
// in the normalised form above. Plain, case-sensitive substring tests on that form.
bool matchesAuthorizationUrl(std::string_view requestUrl,
                             const std::vector<std::string>& authorizationUrls);

// The same test for a caller that asks with the same list again and again (the client's hook,
// once per request): the list's normalised form is kept until a different list comes. One caller
// at a time (not thread-safe).
class AuthorizationUrlMatcher {
 public:
  bool matches(std::string_view requestUrl, std::vector<std::string> authorizationUrls);

 private:
  std::vector<std::string> listed_;
  std::vector<std::string> normalized_;
};

}  // namespace qor
