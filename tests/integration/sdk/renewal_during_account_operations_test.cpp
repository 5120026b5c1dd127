// The host renews its tokens while its own subscriber switch or universal reload runs: the
// renewal, started at each step of the operation, is held at the service until the operation has
// ended, which is when a renewal that read the earlier token record would store it over the new
// one. Or the tokens expire at that step, so that the operation's next request is answered 401
// and renewed by its refresh step. Both calls succeed and one whole account is left.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "integration/sdk/sdk_fixture.h"

namespace qor::testing {
namespace {

using fake::Endpoint;

class RenewalDuringAccountOperations : public SdkTest,
                                       public ::testing::WithParamInterface<Endpoint> {
 protected:
  // Starts `operation` held at `heldAt`, renews meanwhile, lets the operation end while the
  // renewal's answer (if it was sent) waits, then lets the renewal end.
  void renewDuring(asio::awaitable<void> operation, Endpoint heldAt) {
    service_.holdAnswers(heldAt);
    const int before = service_.requestCount(heldAt);
    auto running = start(std::move(operation));
    ASSERT_TRUE(main_.runUntil([&] { return service_.requestCount(heldAt) > before; }, kWatchdog));
    service_.holdAnswers(Endpoint::kJwtRefresh);
    auto renewal = start(sdk_->token()->refreshToken());
    main_.runUntil([&] { return renewal->done; }, std::chrono::milliseconds(100));
    service_.releaseAnswers(heldAt);
    ASSERT_TRUE(wait(*running));
    EXPECT_FALSE(running->failure) << describe(running->failure);
    service_.releaseAnswers();
    ASSERT_TRUE(wait(*renewal));
    EXPECT_FALSE(renewal->failure) << describe(renewal->failure);
  }

  // Starts `operation` held at `heldAt`, renews meanwhile and expires every token, then lets the
  // operation go on: its next request is answered 401, and its refresh step needs the refresh
  // lock while the renewal waits for the account lock the operation holds. A renewal that held
  // the refresh lock while it waited would wait for the operation and the operation for it.
  void renewAsTheTokensExpireDuring(asio::awaitable<void> operation, Endpoint heldAt) {
    service_.holdAnswers(heldAt);
    const int before = service_.requestCount(heldAt);
    const int refreshes = service_.requestCount(Endpoint::kJwtRefresh);
    auto running = start(std::move(operation));
    ASSERT_TRUE(main_.runUntil([&] { return service_.requestCount(heldAt) > before; }, kWatchdog));
    auto renewal = start(sdk_->token()->refreshToken());
    main_.runUntil([&] { return renewal->done; }, std::chrono::milliseconds(100));
    // Expired only once the renewal waits: a request refused earlier would renew before it.
    service_.expireAccessTokens();
    service_.releaseAnswers();
    ASSERT_TRUE(main_.runUntil([&] { return running->done && renewal->done; }, kWatchdog))
        << "the operation " << (running->done ? "ended" : "hung") << ", the renewal "
        << (renewal->done ? "ended" : "hung");
    EXPECT_FALSE(running->failure) << describe(running->failure);
    EXPECT_FALSE(renewal->failure) << describe(renewal->failure);
    // One renewal, the refresh step's, before the operation's repeated request: the host's
    // renewal found the tokens fresh and sent nothing.
    EXPECT_EQ(service_.requestCount(Endpoint::kJwtRefresh), refreshes + 1);
    EXPECT_NE(service_.requests().back().endpoint, Endpoint::kJwtRefresh)
        << "the operation met no expired token";
  }
};

TEST_P(RenewalDuringAccountOperations, ASwitchEndsWithTheNewSubscribersToken) {
  signInUniversal();  // acting for the first subsidiary
  renewDuring(sdk_->authorizedUser()->setCurrentSubscriber(kSecondSubsidiary), GetParam());
  expectWholeAccountOf(kSecondSubsidiary);
}

TEST_P(RenewalDuringAccountOperations, AUniversalReloadEndsWithTheSubsidiarysToken) {
  signInUniversal();
  renewDuring(sdk_->authorizedUser()->refreshUserProfile(), GetParam());
  expectWholeAccountOf(kFirstSubsidiary);
}

// Back to the first subsidiary, whose application settings are a wave after the profile's: a
// request follows every step.
TEST_P(RenewalDuringAccountOperations, ASwitchWhoseTokensExpireEndsAndSoDoesTheRenewal) {
  signInUniversal();
  run(sdk_->authorizedUser()->setCurrentSubscriber(kSecondSubsidiary));
  renewAsTheTokensExpireDuring(sdk_->authorizedUser()->setCurrentSubscriber(kFirstSubsidiary),
                               GetParam());
  expectWholeAccountOf(kFirstSubsidiary);
}

TEST_P(RenewalDuringAccountOperations, AUniversalReloadWhoseTokensExpireEndsAndSoDoesTheRenewal) {
  signInUniversal();
  renewAsTheTokensExpireDuring(sdk_->authorizedUser()->refreshUserProfile(), GetParam());
  expectWholeAccountOf(kFirstSubsidiary);
}

// Steps that both operations take: the child token request, the profile, the features and the
// rights (for the reload, the first of these are the parent user's).
INSTANTIATE_TEST_SUITE_P(Steps, RenewalDuringAccountOperations,
                         ::testing::Values(Endpoint::kChildSubscriberToken, Endpoint::kUserProfile,
                                           Endpoint::kFeatures, Endpoint::kUserPermissions),
                         [](const auto& info) {
                           return std::string(fake::endpointName(info.param));
                         });

}  // namespace
}  // namespace qor::testing
