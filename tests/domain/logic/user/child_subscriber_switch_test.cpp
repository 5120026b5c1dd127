// AuthChildSubscriberUseCase and GetChildProfileUseCase: the order of the switch, the second
// wave's conditions, the staging area emptied first, failures left as they happened.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "domain/support/domain_harness.h"

namespace qor {
namespace {

using domain_testing::DomainHarness;
using domain_testing::failureOf;
using domain_testing::makeProfile;

// Runs the switch use case without the account lock or the mappers, so the log holds the bare
// order of backend calls and a failure arrives as the very object that was thrown.
struct ChildSwitch : ::testing::Test {
  // Setup id 0 means no second wave; tests that need those loads call reset again with a positive
  // id.
  ChildSwitch() { reset(0, false); }

  // A signed-in parent with its profile cached; subsidiary 1234 answers with `setupId` and
  // `isDashboard`.
  void reset(int32_t setupId, bool isDashboard) {
    // Replacing the backend drops the log, the planned failures and the staged entries, which lets
    // one harness serve several cases. It has to come first, or it would wipe the tokens and rows
    // set below.
    h.backend = {};
    h.storeParentTokens();
    h.backend.tokens.isAuthorized = true;
    // User id and subsidiary id are both 1234 here, so a logged 1234 does not tell which of the
    // two was passed.
    auto child = makeProfile(1234, setupId);
    child.settings.isDashboard = isDashboard;
    child.appSettings = AppSettings{true};
    child.dashboardId = 77;
    child.questionOptional = true;
    child.permissions.isMaskMoney = true;
    h.backend.profiles["child-1234"] = child;
    auto& cache = h.backend.cache;
    cache.user = makeProfile(7, 3).user;
    cache.permissions = UserPermissions{};
    cache.features = Features{};
    cache.subsidiaries[1234] = Subscriber{1234, "child", "", false};
    // Row 9 starts as the current one, so a switch must both set the mark on 1234 and take it off
    // 9.
    cache.subsidiaries[9] = Subscriber{9, "other", "", true};
  }

  DomainHarness h;
};

// The second wave depends on the first: a setup id above 0 calls for the question flag and the app
// settings, and the dashboard load needs isDashboard as well. Setup 0 with a dashboard therefore
// loads nothing more, while 7 with a dashboard loads all three.
TEST_F(ChildSwitch, RunsTokenThenProfileInTwoWavesThenTheCurrentMark) {
  struct Case {
    int32_t setupId;
    bool isDashboard;
    std::vector<std::string> secondWave;
  };
  const Case cases[] = {
      {0, true, {}},
      {-1, false, {}},
      {7, false, {"child.loadProfileQuestionOptional(7)", "child.loadAppSettings(7)"}},
      {7,
       true,
       {"child.loadProfileQuestionOptional(7)", "child.loadAppSettings(7)",
        "child.loadProfileDashboardSettings(1234,7)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.setupId << " dashboard " << c.isDashboard);
    reset(c.setupId, c.isDashboard);
    h.run(h.authChildSubscriberUseCase->invoke(1234));

    // The staging area is emptied before the first load can write to it, and the settings are read
    // only after the first wave, since they choose the second. The current mark comes last, once
    // the staged profile has moved into the cache.
    std::vector<std::string> expected = {"authWithChildSubscriberJwtToken(1234,ios/7.1)",
                                         "child.clearStagedProfile",
                                         "child.loadProfile",
                                         "child.loadProfilePermissions",
                                         "child.loadProfileFeatures",
                                         "child.getUserSettings"};
    expected.insert(expected.end(), c.secondWave.begin(), c.secondWave.end());
    expected.push_back("finishLoadProfile");
    expected.push_back("setCurrentSubscriber(1234)");
    // Comparing the whole log also catches extra calls, not just a wrong order.
    EXPECT_EQ(h.backend.log, expected);

    const auto& cache = h.backend.cache;
    EXPECT_EQ(cache.user->id, 1234);
    EXPECT_TRUE(cache.permissions->isMaskMoney);
    EXPECT_EQ(cache.dashboardId.has_value(), c.setupId > 0 && c.isDashboard);
    EXPECT_TRUE(cache.subsidiaries.at(1234).isCurrent);
    EXPECT_FALSE(cache.subsidiaries.at(9).isCurrent);
    EXPECT_EQ(h.backend.tokens.token, "child-1234");
    EXPECT_EQ(h.backend.tokens.parentToken, "parent");
    EXPECT_EQ(h.backend.tokens.currentSubscriberId, "1234");
  }
}

// With no second wave, nothing overwrites the three leftovers, so only the clearing at the start
// keeps finishLoadProfile from moving them into the cache.
TEST_F(ChildSwitch, EntriesStagedByAnEarlierFailedSwitchNeverReachTheTables) {
  reset(0, true);  // the second wave loads nothing
  // Cached false against staged true makes a leak visible. It also shows that a value this switch
  // did not load keeps its cached state.
  h.backend.cache.appSettings = AppSettings{false};
  h.backend.staging.appSettings = AppSettings{true};
  h.backend.staging.dashboardId = 99;
  h.backend.staging.questionOptional = true;
  h.run(h.authChildSubscriberUseCase->invoke(1234));
  EXPECT_EQ(h.backend.cache.appSettings, AppSettings{false});
  EXPECT_FALSE(h.backend.cache.dashboardId.has_value());
  EXPECT_FALSE(h.backend.cache.questionOptional.has_value());
}

TEST_F(ChildSwitch, AFailedLoadCancelsItsSiblingsAndMovesNothing) {
  reset(7, true);
  // These gates are never opened: the switch can end only if the failure cancels the two waiting
  // loads.
  h.backend.hold("child.loadProfile");
  h.backend.hold("child.loadProfileFeatures");
  const auto failure = std::make_exception_ptr(std::runtime_error("permissions"));
  h.backend.fail("child.loadProfilePermissions", failure);

  // Equal exception pointers mean the same exception object, so the failure was neither wrapped
  // nor replaced.
  EXPECT_EQ(failureOf(h, h.authChildSubscriberUseCase->invoke(1234)), failure);
  EXPECT_EQ(h.backend.count("child.getUserSettings"), 0);
  EXPECT_EQ(h.backend.count("finishLoadProfile"), 0);
  EXPECT_EQ(h.backend.count("setCurrentSubscriber"), 0);
  EXPECT_TRUE(h.backend.staging.empty());  // the held loads' answers were not used
  EXPECT_EQ(h.backend.cache.user->id, 7);
  EXPECT_TRUE(h.backend.cache.subsidiaries.at(9).isCurrent);
  // Nothing reached the cache, so the earlier tokens are back and the account is not marked.
  EXPECT_EQ(h.backend.tokens.token, "parent");
  EXPECT_EQ(h.backend.tokens.currentSubscriberId, "");
  EXPECT_FALSE(h.backend.tokens.accountIncomplete);
  // Unlike a failed full load, a failed switch does not wipe: the parent's cached profile is still
  // whole.
  EXPECT_EQ(h.backend.count("clearProfileData"), 0);
}

// The token request is the first step, so its failure leaves a single log entry: staging is not
// even cleared, and there are no new tokens to undo.
TEST_F(ChildSwitch, AFailedTokenRequestChangesNothing) {
  const auto failure = std::make_exception_ptr(std::runtime_error("token"));
  h.backend.fail("authWithChildSubscriberJwtToken", failure);
  EXPECT_EQ(failureOf(h, h.authChildSubscriberUseCase->invoke(1234)), failure);
  EXPECT_EQ(h.backend.log,
            std::vector<std::string>{"authWithChildSubscriberJwtToken(1234,ios/7.1)"});
  EXPECT_EQ(h.backend.tokens.token, "parent");
}

}  // namespace
}  // namespace qor
