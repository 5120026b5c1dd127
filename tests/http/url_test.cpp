/*
 * Checks how absolute URLs are split into parts, how redirect references resolve against a base,
 * and which hosts count as loopback.
 */
#include "qor/http/url.h"

#include <gtest/gtest.h>

namespace qor::http {
namespace {

TEST(Url, ParsesPartsAndRejectsWhatIsNotAnAbsoluteUrl) {
  auto url = Url::parse("HTTPS://User:pw@Example.COM:8443/a/b?x=1#f");
  ASSERT_TRUE(url);
  // Scheme and host are lowered in case, while the user info keeps its own.
  EXPECT_EQ(url->scheme, "https");
  EXPECT_EQ(url->userInfo, "User:pw");
  EXPECT_EQ(url->host, "example.com");
  EXPECT_EQ(url->port, 8443);
  EXPECT_EQ(url->path, "/a/b");
  EXPECT_EQ(url->query, "x=1");
  EXPECT_EQ(url->fragment, "f");

  auto v6 = Url::parse("http://[::1]:80");
  ASSERT_TRUE(v6);
  EXPECT_EQ(v6->host, "::1");
  // The brackets are not part of the host, but origin() has to restore them so that the port can
  // be told from the address. Port 80 is the default for http, so leaving it out gives the same
  // origin.
  EXPECT_EQ(v6->origin(), "http://[::1]:80");
  EXPECT_TRUE(v6->sameOrigin(*Url::parse("http://[::1]/x")));

  for (auto bad : {"", "/relative", "https://", "https://h:99999/", "https://h:x/", "https://h/a b",
                   "mailto:x@y"}) {
    EXPECT_FALSE(Url::parse(bad)) << bad;
  }
}

TEST(Url, ResolvesLocationReferences) {
  auto base = *Url::parse("https://h:8443/a/b/c?q=1");
  struct Case {
    const char* reference;
    const char* expected;
  };
  // The base's last segment c is dropped before a relative path is added, and its query q=1 is
  // never carried over.
  const Case cases[] = {
      {"https://other/x", "https://other/x"},   {"//other/y", "https://other/y"},
      {"/root?z=2", "https://h:8443/root?z=2"}, {"d", "https://h:8443/a/b/d"},
      {"../d", "https://h:8443/a/d"},           {"./d/", "https://h:8443/a/b/d/"},
      {"?only", "https://h:8443/a/b/c?only"},
  };
  for (const auto& c : cases) {
    auto resolved = resolveUrl(base, c.reference);
    ASSERT_TRUE(resolved) << c.reference;
    EXPECT_EQ(resolved->toString(), c.expected) << c.reference;
  }
}

TEST(Url, RecognisesLoopbackHostsOnly) {
  for (auto host :
       {"localhost", "LOCALHOST", "127.0.0.1", "127.1.2.3", "::1", "::ffff:127.0.0.1"}) {
    EXPECT_TRUE(isLoopbackHost(host)) << host;
  }
  for (auto host : {"example.com", "128.0.0.1", "10.0.0.1", "::2", "localhost.example.com",
                    "127.0.0.1.example.com", ""}) {
    EXPECT_FALSE(isLoopbackHost(host)) << host;
  }
}

}  // namespace
}  // namespace qor::http
