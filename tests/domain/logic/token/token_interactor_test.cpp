/*
 * Checks that the stored token pair is handed out, and that a refresh renews the pair first and
 * then reads it back, so both paths answer from the store. A failed renewal passes through the
 * failure mapper once and ends there.
 */
#include "qor/domain/logic/token/token_interactor.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "domain/support/domain_harness.h"

namespace qor {
namespace {

using domain_testing::DomainHarness;
using domain_testing::failureOf;
using domain_testing::unknownCause;

TEST(TokenInteractor, HandsOutTheStoredValuesAndTheRenewedOnesAfterARefresh) {
  DomainHarness h;
  auto tokens = h.makeTokenInteractor();
  h.storeParentTokens();
  // The refresh token comes first, then the token type and the token joined by a space.
  EXPECT_EQ(h.run(tokens->getToken()), (QorSdkToken{"parent-refresh", "Bearer parent"}));

  h.backend.issuedToken = "renewed";
  EXPECT_EQ(h.run(tokens->refreshToken()), (QorSdkToken{"renewed-refresh", "Bearer renewed"}));
  // Renewed with the device's user agent and authorization.
  EXPECT_EQ(
      h.backend.calls({"refreshToken", "getToken"}),
      (std::vector<std::string>{"getToken", "refreshToken(ios/7.1,Basic app-token)", "getToken"}));
}

TEST(TokenInteractor, AFailedRefreshIsMapped) {
  DomainHarness h;
  auto tokens = h.makeTokenInteractor();
  const auto failure = std::make_exception_ptr(std::runtime_error("rejected"));
  h.backend.fail("refreshToken", failure);
  EXPECT_EQ(unknownCause(failureOf(h, tokens->refreshToken())), failure);
  EXPECT_EQ(h.failureMapper->calls, 1);
  // Reading the store after a failed renewal would hand out the old values as if they were
  // renewed.
  EXPECT_EQ(h.backend.count("getToken"), 0);
}

}  // namespace
}  // namespace qor
