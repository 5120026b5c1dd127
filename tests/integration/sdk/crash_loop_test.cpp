// A process killed (SIGKILL) at any point of a sign-in, a subscriber switch, a universal reload, a
// token refresh or a logout, then a fresh SDK object on the same HOME, as an app restarted after
// a crash: it starts, it is either signed in with a usable token and one subscriber's account
// (tokens, profile, rights and current subscriber), or with an account it refuses to answer from
// until a reload mends it, or signed out; and a new sign-in works. Each operation runs in a forked
// child on an SDK object of its own; the child is killed while the fake holds a chosen answer, or
// after a spread of delays.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "integration/sdk/child_operations.h"
#include "integration/sdk/child_process.h"
#include "integration/sdk/sdk_fixture.h"
#include "qor/api/exceptions/sdk_exception.h"
#include "qor/platform/app_container.h"

namespace qor::testing {
namespace {

using fake::Endpoint;
using std::chrono::milliseconds;

enum class Start { kSignedOut, kPlain, kUniversal, kUniversalExpired };

struct CrashCase {
  const char* name;
  Start start;
  SdkOperation operation;
  std::optional<Endpoint> heldAt;  // killed while this answer is held; else after delays
};

void PrintTo(const CrashCase& c, std::ostream* os) { *os << c.name; }

const CrashCase kCrashCases[] = {
    {"SignInAtToken", Start::kSignedOut, signInAsPlain, Endpoint::kJwtToken},
    {"SignInAtProfile", Start::kSignedOut, signInAsPlain, Endpoint::kUserProfile},
    {"SignInAtFeatures", Start::kSignedOut, signInAsPlain, Endpoint::kFeatures},
    {"SignInAtRequestSetup", Start::kSignedOut, signInAsPlain, Endpoint::kRequestSetup},
    {"SignInAnyTime", Start::kSignedOut, signInAsPlain, std::nullopt},
    {"UniversalAtSubsidiaries", Start::kSignedOut, signInAsUniversal, Endpoint::kSubsidiaries},
    {"SignInOverAnotherAtProfile", Start::kPlain, signInAsUniversal, Endpoint::kUserProfile},
    {"SignInOverAnotherAtSubsidiaries", Start::kPlain, signInAsUniversal, Endpoint::kSubsidiaries},
    {"UniversalAnyTime", Start::kSignedOut, signInAsUniversal, std::nullopt},
    {"SwitchAtChildToken", Start::kUniversal, switchToSecondSubsidiary,
     Endpoint::kChildSubscriberToken},
    {"SwitchAtChildProfile", Start::kUniversal, switchToSecondSubsidiary, Endpoint::kUserProfile},
    {"SwitchAtChildFeatures", Start::kUniversal, switchToSecondSubsidiary, Endpoint::kFeatures},
    {"SwitchAnyTime", Start::kUniversal, switchToSecondSubsidiary, std::nullopt},
    {"UniversalReloadAtSubsidiaries", Start::kUniversal, reloadAccount, Endpoint::kSubsidiaries},
    {"UniversalReloadAtChildToken", Start::kUniversal, reloadAccount,
     Endpoint::kChildSubscriberToken},
    {"UniversalReloadAnyTime", Start::kUniversal, reloadAccount, std::nullopt},
    {"RefreshStepAtRefresh", Start::kUniversalExpired, reloadAccount, Endpoint::kJwtRefresh},
    {"RefreshStepAtChildToken", Start::kUniversalExpired, reloadAccount,
     Endpoint::kChildSubscriberToken},
    {"RefreshAnyTime", Start::kUniversalExpired, reloadAccount, std::nullopt},
    {"HostRefreshAnyTime", Start::kUniversal, renewTokens, std::nullopt},
    {"LogoutAnyTime", Start::kUniversal, signOut, std::nullopt},
};

constexpr char kCrashLoopCaseVariable[] = "QOR_CRASH_LOOP_CASE";
constexpr char kCrashLoopClientTokenVariable[] = "QOR_CRASH_LOOP_CLIENT_TOKEN";

// The child's side of CrashLoop: runs one case's operation on a fresh SDK object, then ends.
// Skipped unless CrashLoop started it.
TEST(CrashLoopChild, RunsTheOperationOfItsCase) {
  const char* name = ::getenv(kCrashLoopCaseVariable);
  if (!name) GTEST_SKIP() << "run by CrashLoop only";
  auto c = std::find_if(std::begin(kCrashCases), std::end(kCrashCases),
                        [&](const CrashCase& c) { return std::string_view(c.name) == name; });
  ASSERT_NE(c, std::end(kCrashCases));
  const auto failure = runOnAFreshSdk(c->operation, ::getenv(kCrashLoopClientTokenVariable),
                                      std::chrono::seconds(60));
  EXPECT_FALSE(failure) << describe(failure);
}

// Delays of the kills without a held answer: spread over a whole operation.
constexpr int kDelays = 12;
constexpr milliseconds kDelayStep{15};

class CrashLoop : public SdkTest, public ::testing::WithParamInterface<CrashCase> {
 protected:
  // The state the case starts from, made by this process, which then lets go of its SDK object.
  void prepare(Start start) {
    if (start == Start::kPlain) signInPlain();
    if (start == Start::kUniversal || start == Start::kUniversalExpired) signInUniversal();
    if (start == Start::kUniversalExpired) service_.expireAccessTokens();
    sdk_.reset();
  }

  // Runs the case's operation in a fresh process (this test binary again, running only
  // CrashLoopChild), on the same HOME and service, as an app restarted after a crash would.
  // A bare fork would inherit this process's worker threads' objects without their threads.
  pid_t startChild() {
    const pid_t pid = spawnThisBinary(
        "CrashLoopChild.*", {{kCrashLoopCaseVariable, GetParam().name},
                             {kCrashLoopClientTokenVariable, device_->authorizationToken}});
    EXPECT_GT(pid, 0) << "no child process";
    return pid;
  }

  void kill(pid_t pid) {
    if (pid <= 0) return;
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    service_.releaseAnswers();
  }

  // Waits (polling the fake, with a watchdog) until `endpoint` was asked once more than before
  // by the child `pid`, which must still run.
  bool reached(Endpoint endpoint, int before, pid_t pid) {
    auto deadline = std::chrono::steady_clock::now() + kWatchdog;
    while (service_.requestCount(endpoint) <= before) {
      int status = 0;
      if (::waitpid(pid, &status, WNOHANG) == pid) {
        ADD_FAILURE() << "the child ended early with status " << status;
        return false;
      }
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(milliseconds(1));
    }
    return true;
  }

  // Tokens, profile, rights and current subscriber belong to one user, the one whose id the
  // SDK answered: the token's user (as the service knows it) is the cached user, the features
  // are that user's, and a subsidiary's user acts for that subsidiary alone.
  void expectOneSubscriber(int answeredUserId) {
    auto state = storedState();
    SCOPED_TRACE(::testing::PrintToString(state));
    ASSERT_TRUE(state.tokens);
    const auto tokenUser = service_.userOfAccessToken(state.tokens->currentUserToken);
    ASSERT_TRUE(tokenUser) << "a token the service never issued";
    EXPECT_EQ(*tokenUser, answeredUserId) << "one user's token with another user's profile";
    EXPECT_EQ(state.cachedUserId, answeredUserId);
    auto access = sdk_->userAccess();
    EXPECT_EQ(run(access->isFeatureEnabled(FeatureParams::INVENTORY_MANAGEMENT)),
              answeredUserId == kFirstChildUserId)
        << "another user's rights";
    EXPECT_EQ(run(access->isFeatureEnabled(FeatureParams::BADGE_SCANNING)),
              answeredUserId == kSecondChildUserId)
        << "another user's rights";
    if (answeredUserId == kUniversalUserId) {
      // The universal user acting as itself acts for no subsidiary.
      for (const auto& [id, current] : state.subsidiaries) {
        EXPECT_FALSE(current) << "the parent's tokens and profile beside subsidiary " << id;
      }
    }
    if (answeredUserId != kFirstChildUserId && answeredUserId != kSecondChildUserId) return;
    const int subsidiary =
        answeredUserId == kFirstChildUserId ? kFirstSubsidiary : kSecondSubsidiary;
    EXPECT_EQ(state.currentSubscriberId, std::to_string(subsidiary));
    for (const auto& [id, current] : state.subsidiaries) {
      EXPECT_EQ(current, id == subsidiary) << "subsidiary " << id;
    }
  }

  // The guarded read answers from one subscriber's account, or refuses (an account marked as
  // being replaced) until a reload, which must then succeed.
  void expectOneAccountOrRefused() {
    auto user = sdk_->authorizedUser();
    auto answered = start(user->getUserId());
    ASSERT_TRUE(wait(*answered));
    if (answered->failure) {
      EXPECT_TRUE(failureAs<SdkException::CacheException::NoDataException>(answered->failure))
          << describe(answered->failure);
      run(user->refreshUserProfile());
    } else {
      expectOneSubscriber(**answered->value);
      run(user->refreshUserProfile());
    }
    expectOneSubscriber(run(user->getUserId()));
  }

  // A fresh SDK object on the files the killed child left: signed in with a usable token and
  // one subscriber's account (or one refused until a reload), or signed out; and a sign-in
  // works.
  void expectConsistentAfterRestart() {
    sdk_ = std::make_unique<SdkUnderTest>(device_, options());
    // As an app does at each start (a damaged settings file loses them).
    setUrls(serviceUrls());
    auto state = storedState();
    SCOPED_TRACE(::testing::PrintToString(state));
    auto user = sdk_->authorizedUser();
    if (state.isAuthorized) {
      ASSERT_TRUE(state.tokens) << "authorized without a token";
      EXPECT_FALSE(state.tokens->currentUserToken.empty());
      if (state.cachedUserId) {
        expectOneAccountOrRefused();
      } else {
        // A lost cache: the reload brings the account back.
        run(user->refreshUserProfile());
        expectOneSubscriber(run(user->getUserId()));
      }
    } else {
      EXPECT_TRUE(failureOf(user->getUserId()));
      EXPECT_FALSE(run(sdk_->unauthorizedUser()->isAuthorized()));
      // Tokens a killed sign-in stored are handed to nobody, and the next account operation
      // clears them with the rows it left.
      EXPECT_EQ(run(sdk_->token()->getToken()), (QorSdkToken{"", " "}));
      EXPECT_TRUE(failureOf(user->refreshUserProfile()));
      expectSignedOutAndEmpty();
    }
    signInPlain();
    auto after = storedState();
    EXPECT_TRUE(after.isAuthorized);
    EXPECT_EQ(after.cachedUserId, kPlainUserId);
    run(sdk_->authorizedUser()->logout());
  }
};

TEST_P(CrashLoop, LeavesAConsistentStateAndANewSignInWorks) {
  const auto& c = GetParam();
  if (c.heldAt) {
    prepare(c.start);
    service_.holdAnswers(*c.heldAt);
    const int before = service_.requestCount(*c.heldAt);
    auto pid = startChild();
    bool held = reached(*c.heldAt, before, pid);
    kill(pid);
    ASSERT_TRUE(held) << "the child never reached the held answer";
    expectConsistentAfterRestart();
    return;
  }
  for (int i = 0; i < kDelays; ++i) {
    SCOPED_TRACE("killed after " + std::to_string((kDelayStep * i).count()) + " ms");
    prepare(c.start);
    auto pid = startChild();
    std::this_thread::sleep_for(kDelayStep * i);
    kill(pid);
    expectConsistentAfterRestart();
    if (HasFatalFailure()) return;
  }
}

// Files a crash, a full disk or another program left damaged do not keep the SDK from starting:
// a fresh SDK object answers consistently, and a sign-in works. (A lost database, a cache, is
// rebuilt by the next sign-in.)
TEST_F(CrashLoop, DamagedFilesDoNotPreventStartUpOrSignIn) {
  const auto container = platform::AppContainer::fromHome();
  const auto database = container.databasesDir() / "qorsdk.db";
  for (const auto& file : {container.settingsFile(), container.secureStoreFile(), database}) {
    SCOPED_TRACE(file.filename().string());
    for (const char* content : {"", "\x01garbage{\"", "SQLite format 3"}) {
      signInUniversal();
      sdk_.reset();
      std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
      if (file != database) {
        expectConsistentAfterRestart();
        continue;
      }
      sdk_ = std::make_unique<SdkUnderTest>(device_, options());
      run(sdk_->unauthorizedUser()->isAuthorized());
      run(sdk_->authorizedUser()->logout());
      signInPlain();
      EXPECT_EQ(storedState().cachedUserId, kPlainUserId);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Kills, CrashLoop, ::testing::ValuesIn(kCrashCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qor::testing
