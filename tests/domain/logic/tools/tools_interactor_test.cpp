/*
 * Checks that the four configured URLs are stored together exactly as given, or refused together
 * when one of them is empty.
 */
#include "qor/domain/logic/tools/tools_interactor.h"

#include <gtest/gtest.h>

#include "domain/support/domain_harness.h"
#include "qor/api/exceptions/sdk_exception.h"

namespace qor {
namespace {

using domain_testing::DomainHarness;
using domain_testing::failureOf;
using Urls = ConfigurationBaseUrlsParams;

TEST(ToolsInteractor, StoresTheFourUrlsUnchanged) {
  DomainHarness h;
  // A single blank and a bare word are accepted: only emptiness is checked, not the form of a URL.
  const Urls urls{"https://a.test", " ", "https://c.test/", "jwt"};
  h.run(h.makeToolsInteractor()->setupUrls(urls));
  ASSERT_EQ(h.toolsRepository->stored.size(), 1u);
  EXPECT_EQ(h.toolsRepository->stored.front(), urls);
}

TEST(ToolsInteractor, AnyEmptyUrlFailsUnchangedAndNoneIsStored) {
  DomainHarness h;
  for (auto member : {&Urls::hvUnAuthorizedUrl, &Urls::hvAuthorizationUrl, &Urls::hvAuthorizedUrl,
                      &Urls::jwtAuthorizationUrl}) {
    Urls urls{"a", "b", "c", "d"};
    urls.*member = "";
    EXPECT_EQ(failureOf(h, h.makeToolsInteractor()->setupUrls(urls)),
              ValidationParamsException::EmptyParamsException::instance());
  }
  // Checked after all four attempts, so a store made by one of them would still show here.
  EXPECT_TRUE(h.toolsRepository->stored.empty());
}

}  // namespace
}  // namespace qor
