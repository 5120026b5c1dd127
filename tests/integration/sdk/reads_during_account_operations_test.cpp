// The host keeps asking while its own subscriber switch or universal reload runs, as a screen
// drawn from the access checks does: every answer comes from one whole account, the one the
// operation started from until it ends and then the new one; none is refused, and none comes from
// the parent's rows or a half-moved child. The token read-out belongs to the same account as the
// user id beside it: a host labels the requests it sends with that token by that user.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <tuple>
#include <vector>

#include "integration/sdk/sdk_fixture.h"

namespace qor::testing {
namespace {

using fake::Endpoint;
using std::chrono::milliseconds;

class ReadsDuringAccountOperations : public SdkTest {
 protected:
  // Whose account one round of reads of `sdk` (the test's own SDK object unless given) answered:
  // the subsidiary (10 or 20), or a description of what was wrong with it.
  std::string answeredBy(SdkUnderTest* sdk = nullptr) {
    if (sdk == nullptr) sdk = sdk_.get();
    auto user = start(sdk->authorizedUser()->getUserId());
    auto setup = start(sdk->authorizedUser()->getDefaultUserSetupId());
    auto inventory =
        start(sdk->userAccess()->isFeatureEnabled(FeatureParams::INVENTORY_MANAGEMENT));
    auto badges = start(sdk->userAccess()->isFeatureEnabled(FeatureParams::BADGE_SCANNING));
    auto optional = start(sdk->authorizedUser()->isQuestionOptional());
    auto token = start(sdk->token()->getToken());
    for (const auto* done : {&user->done, &setup->done, &inventory->done, &badges->done,
                             &optional->done, &token->done}) {
      if (!main_.runUntil([done] { return *done; }, kWatchdog)) return "no answer";
    }
    for (const auto& failure : {user->failure, setup->failure, inventory->failure, badges->failure,
                                optional->failure, token->failure}) {
      if (failure) return "refused: " + describe(failure);
    }
    const auto answers =
        std::make_tuple(**user->value, **setup->value, **inventory->value, **badges->value);
    const int tokenUser = userOfAuthorization((**token->value).authorization);
    if (tokenUser != std::get<0>(answers)) {
      return "user " + std::to_string(std::get<0>(answers)) + " with the token of user " +
             std::to_string(tokenUser);
    }
    if (answers == std::make_tuple(kFirstChildUserId, 11, true, false)) return "10";
    if (answers == std::make_tuple(kSecondChildUserId, 0, false, true)) return "20";
    return "mixed: user " + std::to_string(std::get<0>(answers)) + ", setup " +
           std::to_string(std::get<1>(answers));
  }

  // The user whose access token the read-out's authorization carries; -1 for none the service
  // issued. Never the token itself: it would reach the failure message.
  int userOfAuthorization(const std::string& authorization) const {
    const std::string prefix = "Bearer ";
    if (authorization.rfind(prefix, 0) != 0) return -1;
    return service_.userOfAccessToken(authorization.substr(prefix.size())).value_or(-1);
  }

  // Runs `operation` to its end, asking the reads between its steps (the service answers each
  // request after a while); returns who answered each round, in order.
  std::vector<std::string> pollThrough(asio::awaitable<void> operation) {
    service_.setLatency(milliseconds(20));
    auto running = start(std::move(operation));
    std::vector<std::string> rounds;
    while (!running->done) {
      main_.runUntil([&] { return running->done; }, milliseconds(5));
      rounds.push_back(answeredBy());
    }
    service_.setLatency(milliseconds(0));
    EXPECT_FALSE(running->failure) << describe(running->failure);
    return rounds;
  }
};

// Each round names one whole account, the earlier one first, then only the new one.
void expectOldThenNew(const std::vector<std::string>& rounds, const std::string& before,
                      const std::string& after) {
  ASSERT_GE(rounds.size(), 2u) << "the operation ran too fast to be asked";
  bool switched = false;
  for (size_t i = 0; i < rounds.size(); ++i) {
    switched = switched || rounds[i] == after;
    EXPECT_EQ(rounds[i], switched ? after : before) << "round " << i;
  }
}

TEST_F(ReadsDuringAccountOperations, ASwitchAnswersTheEarlierSubscriberUntilItEnds) {
  signInUniversal();  // acting for the first subsidiary
  auto rounds = pollThrough(sdk_->authorizedUser()->setCurrentSubscriber(kSecondSubsidiary));
  expectOldThenNew(rounds, "10", "20");
  EXPECT_EQ(answeredBy(), "20");
  expectWholeAccountOf(kSecondSubsidiary);
}

// The reload goes out as the parent user and switches back to the subsidiary: the parent's rows
// and the subsidiary's half-loaded ones are never answered.
TEST_F(ReadsDuringAccountOperations, AUniversalReloadAnswersTheSubsidiaryThroughout) {
  signInUniversal();
  run(sdk_->authorizedUser()->setCurrentSubscriber(kSecondSubsidiary));
  auto rounds = pollThrough(sdk_->authorizedUser()->refreshUserProfile());
  expectOldThenNew(rounds, "20", "20");
  expectWholeAccountOf(kSecondSubsidiary);
}

// The held account is the process's, not one SDK object's: a second object over the same files
// answers the earlier subscriber, token included, while the first one's switch waits for the
// service (the child's token stored by then, its profile on the way), and the new one after.
TEST_F(ReadsDuringAccountOperations, AnotherSdkObjectAnswersTheHeldAccountToo) {
  signInUniversal();  // acting for the first subsidiary
  SdkUnderTest second(device_, options());
  ASSERT_EQ(answeredBy(&second), "10");
  service_.holdAnswers(Endpoint::kUserProfile);
  const int profiles = service_.requestCount(Endpoint::kUserProfile);
  auto running = start(sdk_->authorizedUser()->setCurrentSubscriber(kSecondSubsidiary));
  ASSERT_TRUE(main_.runUntil(
      [&] { return service_.requestCount(Endpoint::kUserProfile) > profiles; }, kWatchdog));
  EXPECT_EQ(answeredBy(&second), "10");
  service_.releaseAnswers();
  ASSERT_TRUE(wait(*running));
  EXPECT_FALSE(running->failure) << describe(running->failure);
  EXPECT_EQ(answeredBy(&second), "20");
}

// A plain user's reload that meets an expired access token renews the account's own tokens, and
// the single-use refresh token it spent is no use to the host: while the reload goes on, the read-
// out is the renewed pair, still the same user's.
TEST_F(ReadsDuringAccountOperations, AReloadThatRenewsTheTokensHandsOutTheRenewedPair) {
  signInPlain();
  const auto before = sdk_->authSettings().accessToken();
  service_.setSingleUseRefreshTokens(true);
  service_.expireAccessTokens();
  service_.holdAnswers(Endpoint::kFeedbackSetup);
  const int asked = service_.requestCount(Endpoint::kFeedbackSetup);
  auto running = start(sdk_->authorizedUser()->refreshUserProfile());
  ASSERT_TRUE(main_.runUntil(
      [&] { return service_.requestCount(Endpoint::kFeedbackSetup) > asked; }, kWatchdog));
  const auto renewed = sdk_->authSettings().accessToken();
  ASSERT_NE(renewed.currentUserRefreshToken, before.currentUserRefreshToken) << "not renewed";
  const auto token = run(sdk_->token()->getToken());
  EXPECT_TRUE(token.token == renewed.currentUserRefreshToken) << "a spent refresh token";
  EXPECT_TRUE(token.authorization == renewed.currentUserTokenType + " " + renewed.currentUserToken)
      << "an expired access token";
  EXPECT_EQ(run(sdk_->authorizedUser()->getUserId()), kPlainUserId);
  service_.releaseAnswers();
  ASSERT_TRUE(wait(*running));
  EXPECT_FALSE(running->failure) << describe(running->failure);
}

// What the operation could not finish is still refused once it has ended: a switch back that the
// service fails leaves the account marked.
TEST_F(ReadsDuringAccountOperations, AReloadThatFailsMidwayIsRefusedOnceItHasEnded) {
  signInUniversal();
  service_.injectFault(Endpoint::kChildSubscriberToken, fake::Fault::dropConnection(), 1);
  EXPECT_TRUE(failureOf(sdk_->authorizedUser()->refreshUserProfile()));
  const auto refused = answeredBy();
  EXPECT_NE(refused.find("NoDataException"), std::string::npos) << refused;
  run(sdk_->authorizedUser()->refreshUserProfile());
  EXPECT_EQ(answeredBy(), "10");
}

}  // namespace
}  // namespace qor::testing
