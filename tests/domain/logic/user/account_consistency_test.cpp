// One account at a time: a subscriber switch or a universal reload that fails at any step leaves
// the earlier account, the user signed out, or an account marked as being replaced, which the
// reads and access checks refuse until a reload mends it. Reads inside an operation never wait
// for a row that is gone, and a reload with no account cached lets the reload decide.

#include <gtest/gtest.h>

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
using domain_testing::makeProfile;
using domain_testing::Outcome;

const auto& noData() { return SdkException::CacheException::NoDataException::instance(); }

enum class After { kEarlierAccount, kMarked, kSignedOut };

struct FailingStep {
  const char* call;
  After after;
};

struct AccountConsistency : ::testing::Test {
  // Signs in a parent 7 (universal unless told) with subsidiaries 1 and 2, each a user 100 + id
  // with rights of its own and every second-wave load; a universal user then acts for 1.
  void start(bool universal = true) {
    h.backend.profiles["parent"] = makeProfile(7, 12, universal);
    h.backend.subsidiaries = {{1, "one", "", false}, {2, "two", "", false}};
    for (int32_t id : {1, 2}) {
      auto child = makeProfile(100 + id, 5);
      child.settings.isDashboard = true;
      child.permissions.isMaskMoney = id == 2;
      h.backend.profiles["child-" + std::to_string(id)] = child;
    }
    h.signIn();
  }

  // Tokens, profile, rights and current subscriber all of subsidiary `id`, and the reads answer.
  void expectActingFor(int32_t id) {
    const auto& b = h.backend;
    EXPECT_FALSE(b.tokens.accountIncomplete);
    EXPECT_TRUE(b.tokens.isAuthorized);
    EXPECT_EQ(b.tokens.token, "child-" + std::to_string(id));
    EXPECT_EQ(b.tokens.parentToken, "parent");
    EXPECT_EQ(b.tokens.currentSubscriberId, std::to_string(id));
    EXPECT_EQ(h.run(user->getUserId()), 100 + id);
    EXPECT_EQ(h.run(access->isPermissionGranted(UserPermissionParams::MASK_MONEY)), id == 2);
    for (const auto& [subsidiary, s] : b.cache.subsidiaries) {
      EXPECT_EQ(s.isCurrent, subsidiary == id) << "subsidiary " << subsidiary;
    }
  }

  // Still signed in, but every read and check that answers from the account refuses; a reload
  // mends it (back to subsidiary 1, the current or else the first one).
  void expectMarkedUntilAReload() {
    EXPECT_TRUE(h.backend.tokens.accountIncomplete);
    EXPECT_TRUE(h.run(unauthorized->isAuthorized()));
    EXPECT_EQ(failureOf(h, user->getUserId()), noData());
    EXPECT_EQ(failureOf(h, user->getDefaultUserSetupId()), noData());
    EXPECT_EQ(failureOf(h, access->isFeatureEnabled(FeatureParams::UNIVERSAL)), noData());
    EXPECT_EQ(failureOf(h, access->isPermissionGranted(UserPermissionParams::MASK_MONEY)),
              noData());
    EXPECT_EQ(failureOf(h, access->isAppSettingsEnabled(
                               AppSettingParams::ASSET_FIRST_WORK_ORDER_CREATION)),
              noData());
    EXPECT_EQ(failureOf(h, user->setCurrentSubscriber(2)), noData());
    // The flag is the subscriber's too: never one subsidiary's beside another's token.
    EXPECT_EQ(failureOf(h, user->isQuestionOptional()), noData());
    h.backend.failures.clear();
    h.run(user->refreshUserProfile());
    expectActingFor(1);
  }

  void expectOutcome(After after, int32_t earlier) {
    switch (after) {
      case After::kEarlierAccount:
        expectActingFor(earlier);
        break;
      case After::kMarked:
        expectMarkedUntilAReload();
        break;
      case After::kSignedOut:
        EXPECT_FALSE(h.backend.tokens.isAuthorized);
        EXPECT_TRUE(h.backend.tokens.empty());
        EXPECT_FALSE(h.backend.tokens.accountIncomplete);
        EXPECT_EQ(failureOf(h, user->getUserId()),
                  UserFeatureException::AuthorizedUserOnlyException::instance());
        break;
    }
  }

  DomainHarness h;
  std::shared_ptr<AuthorizedUserInteractor> user = h.makeAuthorizedUserInteractor();
  std::shared_ptr<UserAccessInteractor> access = h.makeUserAccessInteractor();
  std::shared_ptr<UnauthorizedUserInteractor> unauthorized = h.makeUnauthorizedUserInteractor();
};

TEST_F(AccountConsistency, ASwitchFailingAtAnyStepLeavesTheEarlierAccountOrAMarkedOne) {
  const FailingStep steps[] = {
      {"authWithChildSubscriberJwtToken", After::kEarlierAccount},
      {"child.loadProfile", After::kEarlierAccount},
      {"child.loadProfilePermissions", After::kEarlierAccount},
      {"child.loadProfileFeatures", After::kEarlierAccount},
      {"child.loadProfileQuestionOptional", After::kEarlierAccount},
      {"child.loadAppSettings", After::kEarlierAccount},
      {"child.loadProfileDashboardSettings", After::kEarlierAccount},
      // From the move into the cache on, part of the new profile may be there.
      {"finishLoadProfile", After::kMarked},
      {"setCurrentSubscriber", After::kMarked},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.call);
    h.backend = {};
    start();
    const auto failure = std::make_exception_ptr(std::runtime_error(step.call));
    h.backend.fail(step.call, failure);
    EXPECT_TRUE(failureOf(h, user->setCurrentSubscriber(2)));
    expectOutcome(step.after, 1);
  }
}

TEST_F(AccountConsistency, AUniversalReloadFailingAtAnyStepSignsOutOrLeavesAMarkedAccount) {
  const FailingStep steps[] = {
      {"loadProfile", After::kSignedOut},
      {"loadPermissions", After::kSignedOut},
      {"loadFeatures", After::kSignedOut},
      {"loadProfileQuestionOptional", After::kSignedOut},
      {"loadAppSettings", After::kSignedOut},
      {"loadSubsidiaries", After::kSignedOut},
      // The switch back: the parent's profile is cached by now, under the parent's tokens.
      {"authWithChildSubscriberJwtToken", After::kMarked},
      {"child.loadProfile", After::kMarked},
      {"child.loadProfileFeatures", After::kMarked},
      {"child.loadAppSettings", After::kMarked},
      {"finishLoadProfile", After::kMarked},
      {"setCurrentSubscriber", After::kMarked},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.call);
    h.backend = {};
    start();
    const auto failure = std::make_exception_ptr(std::runtime_error(step.call));
    h.backend.fail(step.call, failure);
    EXPECT_TRUE(failureOf(h, user->refreshUserProfile()));
    expectOutcome(step.after, 1);
  }
}

TEST_F(AccountConsistency, ASuccessfulSwitchAndReloadLeaveNoMark) {
  start();
  h.run(user->setCurrentSubscriber(2));
  expectActingFor(2);
  h.run(user->refreshUserProfile());
  expectActingFor(2);
}

// Another process's logout removes the rows while the first wave is out: the read of the user
// that the second wave needs fails at once (it used to wait for a row forever, holding the
// account lock), and the next account operation runs.
TEST_F(AccountConsistency, ARowGoneDuringTheFirstWaveFailsTheReloadInsteadOfWaiting) {
  for (bool universal : {true, false}) {
    SCOPED_TRACE(universal ? "universal" : "plain");
    h.backend = {};
    start(universal);
    auto& gate = h.backend.hold("loadFeatures");
    Outcome refresh;
    auto job = h.launch(user->refreshUserProfile(), refresh);
    h.queue.poll();
    ASSERT_EQ(h.backend.count("loadFeatures"), 1);
    ASSERT_FALSE(refresh.done);
    h.backend.cache = {};
    h.backend.tokens = {};
    gate.open();
    ASSERT_TRUE(h.runUntilDone({&refresh}));
    EXPECT_EQ(refresh.failure, noData());
    h.run(user->logout());
  }
}

// A lost cache file: the reload goes out with the parent's tokens, the account it brings decides
// whether a switch follows, and a switch goes back to the subscriber acted for before.
TEST_F(AccountConsistency, AReloadWithNoAccountCachedLetsTheReloadDecide) {
  for (bool universal : {true, false}) {
    SCOPED_TRACE(universal ? "universal" : "plain");
    h.backend = {};
    start(universal);
    if (universal) h.run(user->setCurrentSubscriber(2));
    h.backend.cache = {};
    h.run(user->refreshUserProfile());
    if (universal) {
      expectActingFor(2);  // the subscriber the last child token was asked for
    } else {
      EXPECT_EQ(h.backend.tokens.token, "parent");
      EXPECT_EQ(h.run(user->getUserId()), 7);
      EXPECT_EQ(h.backend.count("authWithChildSubscriberJwtToken"), 0);
    }
  }
}

}  // namespace
}  // namespace qor
