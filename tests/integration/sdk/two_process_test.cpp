// Two processes on one HOME, as an app and its extension: each runs an account operation or a
// token refresh on an SDK object of its own, at the same time, against one service whose
// refresh tokens are single-use. The second process is this test binary again, running only
// TwoProcessChild; it holds at a chosen answer of the service while this process starts its own
// operation. Goal: no refresh token spent twice, nobody signed out, no mixed account, no hang.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "integration/sdk/child_operations.h"
#include "integration/sdk/child_process.h"
#include "integration/sdk/sdk_fixture.h"
#include "qor/api/exceptions/sdk_exception.h"

namespace qor::testing {
namespace {

using fake::Endpoint;
using std::chrono::milliseconds;

constexpr char kTwoProcessCaseVariable[] = "QOR_TWO_PROCESS_CASE";
constexpr char kTwoProcessClientTokenVariable[] = "QOR_TWO_PROCESS_CLIENT_TOKEN";
// The child's own limit: a hung operation fails it well before the parent's watchdog.
constexpr std::chrono::seconds kChildLimit{30};

// The second process's side: one operation on a fresh SDK object, which must succeed.
// Skipped unless TwoProcesses started it.
TEST(TwoProcessChild, RunsTheOperationOfItsCase) {
  const char* name = ::getenv(kTwoProcessCaseVariable);
  if (!name) GTEST_SKIP() << "run by TwoProcesses only";
  const auto operation = childOperationNamed(name);
  ASSERT_NE(operation, nullptr) << name;
  const auto failure =
      runOnAFreshSdk(operation, ::getenv(kTwoProcessClientTokenVariable), kChildLimit);
  EXPECT_FALSE(failure) << describe(failure);
}

class TwoProcesses : public SdkTest {
 protected:
  void SetUp() override {
    SdkTest::SetUp();
    service_.setSingleUseRefreshTokens(true);
  }
  void TearDown() override {
    if (child_ > 0) {
      ::kill(child_, SIGKILL);
      ::waitpid(child_, nullptr, 0);
    }
    service_.releaseAnswers();
  }

  // Starts the child's operation with the answers of `heldAt` held, and returns once the child
  // has sent its request there (false after the watchdog, or when the child ended first).
  bool startChildHeldAt(const char* caseName, Endpoint heldAt) {
    service_.holdAnswers(heldAt);
    const int before = service_.requestCount(heldAt);
    child_ = spawnThisBinary("TwoProcessChild.*",
                             {{kTwoProcessCaseVariable, caseName},
                              {kTwoProcessClientTokenVariable, device_->authorizationToken}});
    if (child_ <= 0) {
      ADD_FAILURE() << "no child process";
      return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + kWatchdog;
    while (service_.requestCount(heldAt) <= before) {
      if (::waitpid(child_, &childStatus_, WNOHANG) == child_) {
        child_ = 0;
        ADD_FAILURE() << "the child ended early with status " << childStatus_;
        return false;
      }
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(milliseconds(1));
    }
    return true;
  }

  // Runs this process's `work` while the child stays held for a while (what this process can do
  // before the child goes on, it does), then lets the child's answers go; returns this process's
  // failure (null on success). The child must end with success.
  template <class T>
  std::exception_ptr runAgainstChild(asio::awaitable<T> work) {
    auto probe = start(std::move(work));
    main_.runUntil([&] { return probe->done; }, milliseconds(300));
    service_.releaseAnswers();
    if (!wait(*probe)) return nullptr;
    EXPECT_TRUE(childSucceeded()) << "the child failed";
    return probe->failure;
  }

  // The host's renewal here while the child's operation is held: the renewal's own answer is held
  // too (if it sends one) until the child has ended, which is when a renewal that read the
  // earlier token record would store it over the child's. Both must succeed.
  void renewWhileChildRuns(Endpoint childHeldAt) {
    service_.holdAnswers(Endpoint::kJwtRefresh);
    auto renewal = start(sdk_->token()->refreshToken());
    main_.runUntil([&] { return renewal->done; }, milliseconds(300));
    service_.releaseAnswers(childHeldAt);
    EXPECT_TRUE(childSucceeded()) << "the child failed";
    service_.releaseAnswers();
    ASSERT_TRUE(wait(*renewal));
    EXPECT_FALSE(renewal->failure) << describe(renewal->failure);
  }

  bool childSucceeded() {
    const auto deadline = std::chrono::steady_clock::now() + kWatchdog;
    while (::waitpid(child_, &childStatus_, WNOHANG) != child_) {
      if (std::chrono::steady_clock::now() > deadline) {
        ADD_FAILURE() << "the child hung";
        return false;
      }
      std::this_thread::sleep_for(milliseconds(2));
    }
    child_ = 0;
    return WIFEXITED(childStatus_) && WEXITSTATUS(childStatus_) == 0;
  }

  pid_t child_ = 0;
  int childStatus_ = 0;
};

TEST_F(TwoProcesses, ConcurrentReloadsAfterExpirySpendTheRefreshTokenOnce) {
  signInUniversal();
  service_.expireAccessTokens();
  const int refreshes = service_.requestCount(Endpoint::kJwtRefresh);
  ASSERT_TRUE(startChildHeldAt("Reload", Endpoint::kJwtRefresh));

  auto failure = runAgainstChild(sdk_->authorizedUser()->refreshUserProfile());
  EXPECT_FALSE(failure) << describe(failure);
  EXPECT_EQ(service_.requestCount(Endpoint::kJwtRefresh), refreshes + 1)
      << "a refresh token presented twice";
  EXPECT_TRUE(storedState().isAuthorized) << "signed out";
  EXPECT_NO_THROW(run(sdk_->token()->getToken()));
  run(sdk_->authorizedUser()->refreshUserProfile());
}

TEST_F(TwoProcesses, TheHostsRefreshWaitsForTheOtherProcesssRefreshStep) {
  signInUniversal();
  service_.expireAccessTokens();
  const int refreshes = service_.requestCount(Endpoint::kJwtRefresh);
  ASSERT_TRUE(startChildHeldAt("Reload", Endpoint::kJwtRefresh));

  auto token = sdk_->token();
  auto failure = runAgainstChild(token->refreshToken());
  EXPECT_FALSE(failure) << describe(failure);
  EXPECT_EQ(service_.requestCount(Endpoint::kJwtRefresh), refreshes + 1)
      << "a refresh token presented twice";
  auto state = storedState();
  EXPECT_TRUE(state.isAuthorized);
  ASSERT_TRUE(state.tokens);
  EXPECT_EQ(run(token->getToken()).token, state.tokens->currentUserRefreshToken);
  // The tokens the child renewed are live here too.
  run(sdk_->authorizedUser()->refreshUserProfile());
}

// The child stops in the second wave of its switch (the first subsidiary's application
// settings), its child token stored: a switch here must not slip in before the child's profile.
TEST_F(TwoProcesses, TwoSwitchesRunOneAfterTheOther) {
  signInUniversal();
  ASSERT_TRUE(startChildHeldAt("SwitchToFirst", Endpoint::kRequestSetup));

  auto failure = runAgainstChild(sdk_->authorizedUser()->setCurrentSubscriber(kSecondSubsidiary));
  EXPECT_FALSE(failure) << describe(failure);
  // This process's switch came second.
  expectWholeAccountOf(kSecondSubsidiary);
}

TEST_F(TwoProcesses, TheHostsRenewalWaitsForTheOtherProcesssSwitch) {
  signInUniversal();  // acting for the first subsidiary
  ASSERT_TRUE(startChildHeldAt("SwitchToSecond", Endpoint::kChildSubscriberToken));
  renewWhileChildRuns(Endpoint::kChildSubscriberToken);
  expectWholeAccountOf(kSecondSubsidiary);
}

TEST_F(TwoProcesses, TheHostsRenewalWaitsForTheOtherProcesssUniversalReload) {
  signInUniversal();
  ASSERT_TRUE(startChildHeldAt("Reload", Endpoint::kUserProfile));
  renewWhileChildRuns(Endpoint::kUserProfile);
  expectWholeAccountOf(kFirstSubsidiary);
}

TEST_F(TwoProcesses, ASwitchWaitsForTheOtherProcesssRenewal) {
  signInUniversal();
  ASSERT_TRUE(startChildHeldAt("Renew", Endpoint::kJwtRefresh));
  auto failure = runAgainstChild(sdk_->authorizedUser()->setCurrentSubscriber(kSecondSubsidiary));
  EXPECT_FALSE(failure) << describe(failure);
  expectWholeAccountOf(kSecondSubsidiary);
}

// This process cannot vouch for an account another process is replacing: its reads refuse until
// the other process has ended, then answer the new account.
TEST_F(TwoProcesses, ReadsRefuseWhileTheOtherProcessSwitchesThenAnswerTheNewSubscriber) {
  signInUniversal();
  ASSERT_TRUE(startChildHeldAt("SwitchToSecond", Endpoint::kFeatures));
  auto failure = failureOf(sdk_->authorizedUser()->getUserId());
  EXPECT_TRUE(failureAs<SdkException::CacheException::NoDataException>(failure))
      << describe(failure);
  failure = failureOf(sdk_->userAccess()->isFeatureEnabled(FeatureParams::BADGE_SCANNING));
  EXPECT_TRUE(failureAs<SdkException::CacheException::NoDataException>(failure))
      << describe(failure);
  service_.releaseAnswers();
  ASSERT_TRUE(childSucceeded());
  expectWholeAccountOf(kSecondSubsidiary);
  EXPECT_TRUE(run(sdk_->userAccess()->isFeatureEnabled(FeatureParams::BADGE_SCANNING)));
}

TEST_F(TwoProcesses, ALogoutWaitsForTheOtherProcesssReloadAndLeavesNothing) {
  signInUniversal();
  ASSERT_TRUE(startChildHeldAt("Reload", Endpoint::kFeatures));

  auto failure = runAgainstChild(sdk_->authorizedUser()->logout());
  EXPECT_FALSE(failure) << describe(failure);
  expectSignedOutAndEmpty();
  EXPECT_EQ(run(sdk_->token()->getToken()), (QorSdkToken{"", " "}));
}

}  // namespace
}  // namespace qor::testing
