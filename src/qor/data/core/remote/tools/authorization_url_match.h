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

}  // namespace qor
