// GetProfileUseCase (the two waves, the wipe on any failure) and GetAccountDataUseCase (the
// subsidiary choice, the signed-in flag).

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "domain/support/domain_harness.h"
#include "qor/domain/logic/user/usecase/no_subsidiary_failure.h"

namespace qor {
namespace {

using domain_testing::DomainHarness;
using domain_testing::failureOf;
using domain_testing::makeProfile;
using domain_testing::Outcome;

// Filter for the log: calls() keeps the entries of these loads, arguments included, and leaves out
// the rest, such as the wipe. The first three form the first wave.
const std::vector<std::string> kProfileLoads = {"loadProfile",     "loadPermissions",
                                                "loadFeatures",    "loadProfileQuestionOptional",
                                                "loadAppSettings", "loadSubsidiaries"};

// Works below the interactors: no lock, no guard and no mapping, so tests set the signed-in flag
// themselves where they need it and see failures unmapped.
struct ProfileLoading : ::testing::Test {
  // A signed-in parent whose service profile has `setupId` and `universal`.
  void serve(int32_t setupId, bool universal) {
    auto profile = makeProfile(7, setupId, universal);
    profile.appSettings = AppSettings{true};
    profile.questionOptional = true;
    h.backend.profiles["parent"] = profile;
    // The service lists these two whatever the account is; whether they are fetched depends on the
    // universal flag of the loaded profile.
    h.backend.subsidiaries = {{5, "five", "", false}, {8, "eight", "", false}};
    h.storeParentTokens();
  }

  void expectSignedOutAndWiped() {
    EXPECT_TRUE(h.backend.tokens.empty());
    EXPECT_FALSE(h.backend.tokens.isAuthorized);
    EXPECT_TRUE(h.backend.cache.empty());
  }

  DomainHarness h;
};

// Two independent conditions shape the second wave: a setup id above 0 brings the question flag
// and app settings, a universal account brings the subsidiaries. So 0 with universal loads only
// the subsidiaries, and -3 counts as no setup id.
TEST_F(ProfileLoading, TheSecondWaveLoadsWhatTheFirstWavesRecordsCallFor) {
  struct Case {
    int32_t setupId;
    bool universal;
    std::vector<std::string> loads;
  };
  const std::vector<std::string> firstWave = {"loadProfile", "loadPermissions", "loadFeatures"};
  const Case cases[] = {
      {0, false, {}},
      {-3, false, {}},
      {12, false, {"loadProfileQuestionOptional(12)", "loadAppSettings(12)"}},
      {0, true, {"loadSubsidiaries"}},
      {12, true, {"loadProfileQuestionOptional(12)", "loadAppSettings(12)", "loadSubsidiaries"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.setupId << " universal " << c.universal);
    h.backend = {};
    serve(c.setupId, c.universal);
    // Values of an earlier load that a skipped request leaves as they were.
    h.backend.cache.appSettings = AppSettings{false};
    h.backend.cache.questionOptional = false;
    h.run(h.getProfileUseCase->invoke(NoParams{}));

    auto expected = firstWave;
    expected.insert(expected.end(), c.loads.begin(), c.loads.end());
    EXPECT_EQ(h.backend.calls(kProfileLoads), expected);
    EXPECT_EQ(h.backend.cache.user->id, 7);
    EXPECT_EQ(h.backend.cache.account, (Account{7, c.universal}));
    // The cache was seeded with false and the service answers true, so setup 12 turns it true,
    // while 0 or -3 skips the request and leaves false.
    EXPECT_EQ(h.backend.cache.appSettings->isAssetFirstWorkOrderCreation, c.setupId > 0);
    EXPECT_EQ(*h.backend.cache.questionOptional, c.setupId > 0);
    EXPECT_EQ(h.backend.cache.subsidiaries.size(), c.universal ? 2u : 0u);
    EXPECT_EQ(h.backend.count("clearProfileData"), 0);
  }
}

// Two loads of the first wave hang while the third fails. The failure has to cancel them first,
// otherwise the wipe would wait for answers that do not come.
TEST_F(ProfileLoading, AFailingLoadCancelsItsSiblingsRunsTheWipeAndIsRethrownAsItself) {
  serve(12, true);
  auto& profileGate = h.backend.hold("loadProfile");
  h.backend.hold("loadPermissions");
  const auto failure = std::make_exception_ptr(std::runtime_error("features failed"));
  h.backend.fail("loadFeatures", failure);

  const auto caught = failureOf(h, h.getProfileUseCase->invoke(NoParams{}));
  EXPECT_EQ(caught, failure);
  // The two held loads were cancelled: their answers were never saved, no second wave.
  EXPECT_EQ(h.backend.calls(kProfileLoads),
            (std::vector<std::string>{"loadProfile", "loadPermissions", "loadFeatures"}));
  // The "done" entry is logged when the wipe has finished, so this proves more than that it was
  // started.
  EXPECT_EQ(h.backend.count("clearProfileData done"), 1);
  expectSignedOutAndWiped();
  // Opening the gate afterwards lets a late answer through if its load were still alive; it must
  // not refill the wiped cache.
  profileGate.open();
  h.queue.poll();
  EXPECT_TRUE(h.backend.cache.empty());
}

TEST_F(ProfileLoading, AFailureAnywhereInEitherWaveSignsTheUserOut) {
  for (const std::string failing :
       {"loadProfile", "loadPermissions", "loadFeatures", "loadProfileQuestionOptional",
        "loadAppSettings", "loadSubsidiaries"}) {
    SCOPED_TRACE(failing);
    h.backend = {};
    // A positive setup id and a universal account are both needed, or some of the six loads would
    // not be issued and their planned failure would not happen.
    serve(12, true);
    h.backend.tokens.isAuthorized = true;
    // What an earlier load cached goes too.
    h.backend.cache.subsidiaries[3] = Subscriber{3, "old", "", true};
    const auto failure = std::make_exception_ptr(std::runtime_error(failing));
    h.backend.fail(failing, failure);
    EXPECT_EQ(failureOf(h, h.getProfileUseCase->invoke(NoParams{})), failure);
    EXPECT_EQ(h.backend.count("clearProfileData done"), 1);
    expectSignedOutAndWiped();
  }
}

// Cancellation counts as a failure and leads to the same wipe, but the wipe must not be cut short
// by it: tokens or rows left halfway would outlive the load.
TEST_F(ProfileLoading, ACancelledLoadStillWipesToTheEndAndEndsWithTheCancellation) {
  serve(12, false);
  h.backend.tokens.isAuthorized = true;
  h.backend.hold("loadFeatures");
  Outcome outcome;
  auto job = h.launch(h.getProfileUseCase->invoke(NoParams{}), outcome);
  // Polling takes the load up to the held request, so the cancel below hits a load in progress
  // rather than one not yet started.
  h.queue.poll();
  ASSERT_FALSE(outcome.done);
  job.cancel();
  ASSERT_TRUE(h.runUntilDone({&outcome}));
  EXPECT_TRUE(domain_testing::isAborted(outcome.failure));
  EXPECT_EQ(h.backend.count("clearProfileData done"), 1);
  expectSignedOutAndWiped();
}

// The requested id is only a wish: 8 is used because it is listed, while 42 and -1 are not and
// fall back to 3, the first row. With an empty list there is nothing to act for, and the load
// fails.
TEST_F(ProfileLoading, AUniversalAccountActsForTheRequestedSubsidiaryElseTheFirst) {
  struct Case {
    int32_t requested;
    std::vector<int32_t> cached;  // the subsidiaries the service lists, by id
    int32_t chosen;               // -1: none, the load fails
  };
  const Case cases[] = {
      {-1, {3, 5, 8}, 3}, {5, {3, 5, 8}, 5}, {8, {3, 5, 8}, 8}, {42, {3, 5, 8}, 3}, {-1, {}, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "requested " << c.requested);
    h.backend = {};
    serve(0, true);
    h.backend.subsidiaries.clear();
    for (auto id : c.cached) {
      h.backend.subsidiaries.push_back({id, "s" + std::to_string(id), "", false});
      // User ids are the subsidiary id plus 100, so the cached user tells which child profile
      // arrived: 105 for subsidiary 5.
      h.backend.profiles["child-" + std::to_string(id)] = makeProfile(100 + id, 0);
    }

    const auto failure = failureOf(h, h.getAccountDataUseCase->invoke(c.requested));
    if (c.chosen < 0) {
      EXPECT_TRUE(domain_testing::is<NoSubsidiaryFailure>(failure));
      EXPECT_FALSE(h.backend.tokens.isAuthorized);
      // The missing subsidiary is noticed before any child token is requested.
      EXPECT_EQ(h.backend.count("authWithChildSubscriberJwtToken"), 0);
      continue;
    }
    ASSERT_EQ(failure, nullptr);
    const auto id = std::to_string(c.chosen);
    // The signed-in flag is set last, after the switch is complete, so a failure on the way cannot
    // leave a user signed in with half an account.
    EXPECT_EQ(
        h.backend.calls({"authWithChildSubscriberJwtToken", "setCurrentSubscriber",
                         "setAuthorizedAndComplete"}),
        (std::vector<std::string>{"authWithChildSubscriberJwtToken(" + id + ",ios/7.1)",
                                  "setCurrentSubscriber(" + id + ")", "setAuthorizedAndComplete"}));
    EXPECT_EQ(h.backend.cache.user->id, 100 + c.chosen);
    EXPECT_TRUE(h.backend.cache.subsidiaries.at(c.chosen).isCurrent);
    EXPECT_TRUE(h.backend.tokens.isAuthorized);
  }
}

// The requested 5 is ignored: without a universal account no list is fetched and the parent's
// token stays in use.
TEST_F(ProfileLoading, ANonUniversalAccountIsMarkedSignedInWithoutASwitch) {
  serve(0, false);
  ASSERT_FALSE(h.backend.tokens.isAuthorized);
  h.run(h.getAccountDataUseCase->invoke(5));
  EXPECT_TRUE(h.backend.tokens.isAuthorized);
  EXPECT_EQ(h.backend.count("loadSubsidiaries"), 0);
  EXPECT_EQ(h.backend.count("authWithChildSubscriberJwtToken"), 0);
  EXPECT_EQ(h.backend.tokens.token, "parent");
}

// Here the parent's load has succeeded and only the switch to 5, the first row, fails. That is no
// reason to wipe: the switch takes its own token change back, and the sign-in flag is not reached.
TEST_F(ProfileLoading, AFailedSwitchLeavesTheFlagAndTheLoadedCacheAsTheyWere) {
  serve(0, true);
  h.backend.profiles["child-5"] = makeProfile(105, 0);
  const auto failure = std::make_exception_ptr(std::runtime_error("child features"));
  // The child's features load in the first wave, before anything moves from staging to the cache,
  // which is why the parent's user 7 is still there below.
  h.backend.fail("child.loadProfileFeatures", failure);
  EXPECT_EQ(failureOf(h, h.getAccountDataUseCase->invoke(-1)), failure);
  EXPECT_FALSE(h.backend.tokens.isAuthorized);
  EXPECT_EQ(h.backend.count("clearProfileData"), 0);
  EXPECT_EQ(h.backend.cache.user->id, 7);       // still the parent's profile
  EXPECT_EQ(h.backend.tokens.token, "parent");  // under the parent's tokens again
}

}  // namespace
}  // namespace qor
