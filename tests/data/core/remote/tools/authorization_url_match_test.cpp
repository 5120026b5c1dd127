/*
 * Checks which request URLs count as signed-in endpoints, given the list that UrlProviderImpl
 * builds from the settings. The table runs each case through the free function and through a
 * single AuthorizationUrlMatcher, which must agree. A second test pins the normalisation that lets
 * equivalent spellings of a host match.
 */
#include "qor/data/core/remote/tools/authorization_url_match.h"

#include <gtest/gtest.h>

#include "data/core/remote/remote_test_support.h"
#include "qor/data/core/providers/url_provider_impl.h"

namespace qor {
namespace {

// Only the authorized base varies between cases; the other hosts are fixed, so a request to one of
// them shows that its endpoints are not listed.
std::vector<std::string> listedUrls(const std::string& authorizedBase) {
  auto settings = std::make_shared<testing::FakeUrlSettings>();
  settings->unauthorized = "https://u.test";
  settings->authorization = "https://t.test";
  settings->authorized = authorizedBase;
  settings->jwt = "https://j.test";
  return UrlProviderImpl(settings).provideAuthorizationUrls();
}

TEST(AuthorizationUrlMatchTest, SignedInEndpointsAndOnlyThoseMatch) {
  struct Case {
    const char* name;
    const char* base;
    const char* request;
    bool matches;
  };
  // A match does not need equality: a request may continue past an entry with an id or a query, or
  // be just the start of one, as the bare base is. With an empty base the entries have no host,
  // and the path alone matches on another host. Scheme defaults are dropped on either side, but a
  // port such as 8443 still has to agree.
  const Case cases[] = {
      {"listed", "https://a.test", "https://a.test/users/features", true},
      {"setup id behind", "https://a.test", "https://a.test/dashboardsettings/feedbacksetup/42",
       true},
      {"query behind", "https://a.test", "https://a.test/users/features?x=1", true},
      {"prefix of an entry", "https://a.test", "https://a.test", true},
      {"sso lookup", "https://a.test", "https://u.test/saml/idpConfig?key=k", false},
      {"registration", "https://a.test", "https://a.test/sso/clients/register", false},
      {"token", "https://a.test", "https://t.test/oauth/token", false},
      {"path case differs", "https://a.test", "https://a.test/Users/Features", false},
      {"other host", "https://a.test", "https://b.test/users/features", false},
      {"default https port in base", "https://a.test:443", "https://a.test/users/features", true},
      {"default https port in request", "https://a.test", "https://a.test:443/users/features",
       true},
      {"default http port", "http://127.0.0.1:80", "http://127.0.0.1/users/features", true},
      {"host case in base", "https://A.Test", "https://a.test/users/features", true},
      {"other port", "https://a.test:8443", "https://a.test/users/features", false},
      {"bare paths when not set up", "", "https://x.test/users/features", true},
  };
  // One matcher through every case: it keeps a list's normalised form only while the list
  // stays the same.
  AuthorizationUrlMatcher matcher;
  // Neighbouring cases often share a base and later ones change it, so the matcher is tried both
  // with a list it has kept and with a new one.
  for (const auto& c : cases) {
    EXPECT_EQ(matchesAuthorizationUrl(c.request, listedUrls(c.base)), c.matches) << c.name;
    EXPECT_EQ(matcher.matches(c.request, listedUrls(c.base)), c.matches) << c.name;
  }
}

// Path and query keep their case, since only the scheme and host ignore it.
TEST(AuthorizationUrlMatchTest, NormalisesOnlySchemeHostAndDefaultPort) {
  EXPECT_EQ(normalizeUrlForMatching("HTTPS://Api.Test:443/Users?Q=A"),
            "https://api.test/Users?Q=A");
  // Port 80 is the default for http, not https, so it stays. A bare path has no host to normalise
  // and comes back unchanged.
  EXPECT_EQ(normalizeUrlForMatching("https://api.test:80/x"), "https://api.test:80/x");
  EXPECT_EQ(normalizeUrlForMatching("/users/features"), "/users/features");
}

}  // namespace
}  // namespace qor
