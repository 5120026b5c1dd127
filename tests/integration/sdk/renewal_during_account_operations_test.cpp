// The host renews its tokens while its own subscriber switch or universal reload runs: the
// renewal, started at each step of the operation, is held at the service until the operation has
// ended, which is when a renewal that read the earlier token record would store it over the new
// one. Both calls succeed and one whole account is left.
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
