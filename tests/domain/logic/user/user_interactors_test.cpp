// AuthorizedUserInteractor, UnauthorizedUserInteractor and UserAccessInteractor: the signed-in
// guard, which failures are mapped, cancellation, and the account lock's interleavings.

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "domain/support/domain_harness.h"
#include "qor/api/exceptions/sdk_exception.h"
#include "qor/api/exceptions/user_feature_exception.h"

namespace qor {
namespace {

using domain_testing::DomainHarness;
using domain_testing::failureOf;
using domain_testing::is;
using domain_testing::makeProfile;
using domain_testing::Outcome;
using domain_testing::unknownCause;

const auto& signedInOnly() { return UserFeatureException::AuthorizedUserOnlyException::instance(); }

struct UserInteractors : ::testing::Test {
  // The service knows a universal parent 7 (subsidiaries 1 and 2) and both subsidiaries, each
  // with rights of its own.
  UserInteractors() {
    auto parent = makeProfile(7, 12, true);
    parent.features.isProposalsEnabled = true;
    h.backend.profiles["parent"] = parent;
    h.backend.subsidiaries = {{1, "one", "", false}, {2, "two", "", false}};
    for (int32_t id : {1, 2}) {
      auto child = makeProfile(100 + id, 0);
      child.permissions.isMaskMoney = id == 1;
      child.permissions.isChangeableNte = id == 2;
      h.backend.profiles["child-" + std::to_string(id)] = child;
    }
  }

  void serveNonUniversalParent() { h.backend.profiles["parent"] = makeProfile(7, 12, false); }

  // The log without the mappers' entries.
  std::vector<std::string> repositoryCalls() const {
    std::vector<std::string> calls;
    for (const auto& entry : h.backend.log) {
      if (entry.rfind("map:", 0) != 0) calls.push_back(entry);
    }
    return calls;
  }

  DomainHarness h;
  std::shared_ptr<AuthorizedUserInteractor> user = h.makeAuthorizedUserInteractor();
  std::shared_ptr<UserAccessInteractor> access = h.makeUserAccessInteractor();
  std::shared_ptr<UnauthorizedUserInteractor> unauthorized = h.makeUnauthorizedUserInteractor();
};

// The two account operations among them run the wipe first (what a killed sign-in left goes with
// them); the reads and checks touch nothing. A logout runs its own.
TEST_F(UserInteractors, BeforeSignInTheGuardedOperationsFailWithoutTouchingTheCache) {
  const std::pair<std::string, std::function<std::exception_ptr()>> operations[] = {
      {"getUserId", [&] { return failureOf(h, user->getUserId()); }},
      {"getDefaultUserSetupId", [&] { return failureOf(h, user->getDefaultUserSetupId()); }},
      {"isFeatureEnabled",
       [&] { return failureOf(h, access->isFeatureEnabled(FeatureParams::UNIVERSAL)); }},
      {"isPermissionGranted",
       [&] { return failureOf(h, access->isPermissionGranted(UserPermissionParams::MASK_MONEY)); }},
      {"isAppSettingsEnabled",
       [&] {
         return failureOf(
             h, access->isAppSettingsEnabled(AppSettingParams::ASSET_FIRST_WORK_ORDER_CREATION));
       }},
  };
  for (const auto& [name, run] : operations) {
    SCOPED_TRACE(name);
    h.backend.log.clear();
    EXPECT_EQ(run(), signedInOnly());
    EXPECT_TRUE(repositoryCalls().empty());
  }
  const std::pair<std::string, std::function<std::exception_ptr()>> accountOperations[] = {
      {"refreshUserProfile", [&] { return failureOf(h, user->refreshUserProfile()); }},
      {"setCurrentSubscriber", [&] { return failureOf(h, user->setCurrentSubscriber(1)); }},
  };
  for (const auto& [name, run] : accountOperations) {
    SCOPED_TRACE(name);
    h.backend.log.clear();
    EXPECT_EQ(run(), signedInOnly());
    EXPECT_EQ(repositoryCalls(),
              (std::vector<std::string>{"clearProfileData", "clearProfileData done"}));
  }
  EXPECT_FALSE(h.run(unauthorized->isAuthorized()));
  h.backend.cache.questionOptional = true;
  EXPECT_TRUE(h.run(user->isQuestionOptional()));
  h.backend.log.clear();
  h.run(user->logout());
  EXPECT_EQ(repositoryCalls(), (std::vector<std::string>{"clearProfileDataForLogout",
                                                         "clearProfileDataForLogout done"}));
}

// A sign-in killed while the profile loaded leaves the new user's tokens and the old user's
// rows behind the cleared flag: the next account operation clears them, and fails all the same.
TEST_F(UserInteractors, AnAccountOperationClearsWhatAnUnfinishedSignInLeft) {
  for (bool switching : {false, true}) {
    SCOPED_TRACE(switching ? "setCurrentSubscriber" : "refreshUserProfile");
    h.signIn();
    h.backend.tokens.isAuthorized = false;
    ASSERT_FALSE(h.backend.tokens.empty());
    ASSERT_FALSE(h.backend.cache.empty());
    const int loads = h.backend.count("loadProfile");
    auto failure = switching ? failureOf(h, user->setCurrentSubscriber(2))
                             : failureOf(h, user->refreshUserProfile());
    EXPECT_EQ(failure, signedInOnly());
    EXPECT_TRUE(h.backend.tokens.empty());
    EXPECT_TRUE(h.backend.cache.empty());
    EXPECT_EQ(h.backend.count("loadProfile"), loads);
  }
}

TEST_F(UserInteractors, SignedInTheyAnswerFromTheCacheAndLogoutSignsOut) {
  h.signIn();
  EXPECT_TRUE(h.run(unauthorized->isAuthorized()));
  EXPECT_EQ(h.run(user->getUserId()), 101);  // signed in acting for subsidiary 1
  EXPECT_FALSE(h.run(access->isPermissionGranted(UserPermissionParams::NTE_CHANGE)));
  EXPECT_TRUE(h.run(access->isPermissionGranted(UserPermissionParams::MASK_MONEY)));
  EXPECT_TRUE(h.run(access->isFeatureEnabled(FeatureParams::UNIVERSAL)));

  h.run(user->logout());
  EXPECT_FALSE(h.run(unauthorized->isAuthorized()));
  EXPECT_EQ(failureOf(h, user->getUserId()), signedInOnly());
  EXPECT_TRUE(h.backend.cache.empty());
}

TEST_F(UserInteractors, ASwitchOfANonUniversalAccountIsRefusedBeforeAnyRequest) {
  serveNonUniversalParent();
  h.signIn();
  EXPECT_EQ(failureOf(h, user->setCurrentSubscriber(1)),
            UserFeatureException::UniversalUserOnlyException::instance());
  EXPECT_EQ(h.backend.count("authWithChildSubscriberJwtToken"), 0);
}

TEST_F(UserInteractors, MappedOperationsHandFailuresToTheGeneralMapperAndTheReadsDoNot) {
  serveNonUniversalParent();
  h.signIn();
  const auto failure = std::make_exception_ptr(std::runtime_error("lost"));

  // A refresh's failure comes out of the general mapper (and the failed load signed out).
  h.backend.fail("loadPermissions", failure);
  const auto refreshed = failureOf(h, user->refreshUserProfile());
  EXPECT_EQ(unknownCause(refreshed), failure);
  EXPECT_EQ(h.backend.count("map:general"), 1);

  // The same kind of failure of a cache read reaches the caller unchanged.
  h.backend.tokens.isAuthorized = true;  // signed in over an empty cache
  h.backend.log.clear();
  const auto noData = SdkException::CacheException::NoDataException::instance();
  EXPECT_EQ(failureOf(h, user->getUserId()), noData);
  EXPECT_EQ(failureOf(h, user->getDefaultUserSetupId()), noData);
  EXPECT_EQ(h.backend.count("map:general"), 0);

  // A logout whose wipe fails is mapped too.
  h.backend.fail("clearProfileDataForLogout", failure);
  EXPECT_EQ(unknownCause(failureOf(h, user->logout())), failure);
  EXPECT_EQ(h.backend.count("map:general"), 1);
}

TEST_F(UserInteractors, ACancelledRefreshEndsMappedAndSignedOut) {
  h.signIn();
  h.backend.hold("loadFeatures");
  Outcome refresh;
  auto job = h.launch(user->refreshUserProfile(), refresh);
  h.queue.poll();
  ASSERT_FALSE(refresh.done);
  job.cancel();
  ASSERT_TRUE(h.runUntilDone({&refresh}));
  EXPECT_TRUE(is<SdkException::UnknownException>(refresh.failure));
  EXPECT_TRUE(domain_testing::isAborted(unknownCause(refresh.failure)));
  EXPECT_EQ(h.backend.count("clearProfileData done"), 1);
  EXPECT_FALSE(h.backend.tokens.isAuthorized);
  EXPECT_TRUE(h.backend.cache.empty());
  // The lock was released: the next account operation runs.
  h.run(user->logout());
}

TEST_F(UserInteractors, ALogoutDuringARefreshWaitsForItAndLeavesNothingBehind) {
  h.signIn();
  auto& gate = h.backend.hold("loadFeatures");
  Outcome refresh, logout;
  auto refreshJob = h.launch(user->refreshUserProfile(), refresh);
  h.queue.poll();  // the refresh is in its first wave
  auto logoutUser = h.makeAuthorizedUserInteractor();
  auto logoutJob = h.launch(logoutUser->logout(), logout);
  h.queue.poll();
  EXPECT_EQ(h.backend.count("clearProfileDataForLogout"), 0)
      << "the logout must wait for the refresh";

  gate.open();
  ASSERT_TRUE(h.runUntilDone({&refresh, &logout}));
  EXPECT_EQ(refresh.failure, nullptr);
  EXPECT_EQ(logout.failure, nullptr);
  // Not a row re-saved, not signed in over an empty token store.
  EXPECT_FALSE(h.backend.tokens.isAuthorized);
  EXPECT_TRUE(h.backend.tokens.empty());
  EXPECT_TRUE(h.backend.cache.empty());
  const auto order = h.backend.calls({"setAuthorizedAndComplete", "clearProfileDataForLogout"});
  EXPECT_EQ(order,
            (std::vector<std::string>{"setAuthorizedAndComplete", "clearProfileDataForLogout"}));
}

TEST_F(UserInteractors, ARefreshQueuedBehindALogoutFindsNobodySignedIn) {
  h.signIn();
  auto logoutUser = h.makeAuthorizedUserInteractor();
  Outcome logout, refresh;
  auto logoutJob = h.launch(logoutUser->logout(), logout);
  auto refreshJob = h.launch(user->refreshUserProfile(), refresh);
  ASSERT_TRUE(h.runUntilDone({&logout, &refresh}));
  EXPECT_EQ(refresh.failure, signedInOnly());
  EXPECT_EQ(h.backend.count("loadProfile"), 0);
  EXPECT_TRUE(h.backend.cache.empty());
}

TEST_F(UserInteractors, OverlappingSubscriberSwitchesRunOneAfterTheOther) {
  h.signIn();  // acting for subsidiary 1
  auto& gate = h.backend.hold("child.loadProfilePermissions");
  Outcome toTwo, toOne;
  auto second = h.makeAuthorizedUserInteractor();
  auto jobTwo = h.launch(user->setCurrentSubscriber(2), toTwo);
  h.queue.poll();
  auto jobOne = h.launch(second->setCurrentSubscriber(1), toOne);
  h.queue.poll();
  EXPECT_EQ(h.backend.calls({"authWithChildSubscriberJwtToken"}),
            std::vector<std::string>{"authWithChildSubscriberJwtToken(2,ios/7.1)"});

  gate.open();
  ASSERT_TRUE(h.runUntilDone({&toTwo, &toOne}));
  EXPECT_EQ(toTwo.failure, nullptr);
  EXPECT_EQ(toOne.failure, nullptr);
  // One subscriber throughout: its profile, its rights, its token, its mark.
  const auto& cache = h.backend.cache;
  EXPECT_EQ(cache.user->id, 101);
  EXPECT_TRUE(cache.permissions->isMaskMoney);
  EXPECT_FALSE(cache.permissions->isChangeableNte);
  EXPECT_EQ(h.backend.tokens.token, "child-1");
  EXPECT_TRUE(cache.subsidiaries.at(1).isCurrent);
  EXPECT_FALSE(cache.subsidiaries.at(2).isCurrent);
  EXPECT_EQ(h.backend.calls({"authWithChildSubscriberJwtToken", "finishLoadProfile"}),
            (std::vector<std::string>{
                "authWithChildSubscriberJwtToken(2,ios/7.1)", "finishLoadProfile",
                "authWithChildSubscriberJwtToken(1,ios/7.1)", "finishLoadProfile"}));
}

TEST_F(UserInteractors, ReadsAndAccessChecksNeverWaitForTheAccountLock) {
  const auto& noData = SdkException::CacheException::NoDataException::instance();
  for (bool universal : {false, true}) {
    SCOPED_TRACE(universal ? "universal" : "plain");
    h.backend.profiles["parent"] = makeProfile(7, 12, universal);
    h.signIn();
    auto& gate = h.backend.hold("loadFeatures");
    Outcome refresh;
    auto job = h.launch(user->refreshUserProfile(), refresh);
    h.queue.poll();
    ASSERT_FALSE(refresh.done);
    EXPECT_TRUE(h.run(unauthorized->isAuthorized()));
    if (universal) {
      // Tokens and profile are being replaced: refused at once rather than answered mixed.
      EXPECT_EQ(failureOf(h, access->isFeatureEnabled(FeatureParams::UNIVERSAL)), noData);
      EXPECT_EQ(failureOf(h, user->getDefaultUserSetupId()), noData);
    } else {
      EXPECT_FALSE(h.run(access->isFeatureEnabled(FeatureParams::UNIVERSAL)));
      EXPECT_EQ(h.run(user->getDefaultUserSetupId()), 12);  // reloaded by the first wave
    }
    EXPECT_FALSE(refresh.done);
    gate.open();
    ASSERT_TRUE(h.runUntilDone({&refresh}));
    EXPECT_EQ(h.run(access->isFeatureEnabled(FeatureParams::UNIVERSAL)), universal);
  }
}

// A check reads nothing when it is made, only when it is awaited: the guard and the cache answer
// as they stand then, and a failure of the guard is the mapped one.
TEST_F(UserInteractors, AnAccessCheckReadsWhenAwaitedNotWhenMade) {
  auto flag = access->isFeatureEnabled(FeatureParams::PROPOSALS);
  auto rule = access->isFeatureEnabled(FeatureParams::UNIVERSAL);
  auto permission = access->isPermissionGranted(UserPermissionParams::MASK_MONEY);
  auto setting = access->isAppSettingsEnabled(AppSettingParams::ASSET_FIRST_WORK_ORDER_CREATION);
  EXPECT_TRUE(h.backend.log.empty());
  h.signIn();
  EXPECT_EQ(h.run(std::move(flag)), h.run(access->isFeatureEnabled(FeatureParams::PROPOSALS)));
  EXPECT_TRUE(h.run(std::move(rule)));
  EXPECT_TRUE(h.run(std::move(permission)));
  EXPECT_EQ(h.run(std::move(setting)),
            h.run(access->isAppSettingsEnabled(AppSettingParams::ASSET_FIRST_WORK_ORDER_CREATION)));

  auto made = access->isFeatureEnabled(FeatureParams::PROPOSALS);
  h.run(user->logout());
  h.backend.log.clear();
  EXPECT_EQ(failureOf(h, std::move(made)), signedInOnly());
  EXPECT_TRUE(repositoryCalls().empty());
}

}  // namespace
}  // namespace qor
