/*
 * Follows a switch to a child user, whose service answers are first held in staging and reach the
 * user cache in one finishing step. Each load sends one request and stages its own answer, so a
 * failed load harms neither the entries already staged nor the cache. Finishing moves the staged
 * entries into the cache and throws when nothing is staged. Clearing the staging drops what an
 * abandoned switch left behind.
 */
#include "qor/data/repositories/child_user_repository_impl.h"

#include "data/repositories/repository_fixture.h"
#include "qor/db/db_failures.h"
#include "qor/http/http_failures.h"

namespace qor::testing {
namespace {

constexpr char kChildProfile[] =
    R"({"UserProfile":{"UserId":77,"UserName":"child","IsRedirectToDashboard":true,)"
    R"("EulaSigned":true,"DefaultHvUserSetupId":31}})";

class ChildUserRepositoryTest : public RepositoryTest {
 protected:
  void SetUp() override {
    RepositoryTest::SetUp();
    // userLocal() returns a pointer that does not own its target, so the repository must not be
    // used after the fixture's data source is gone.
    repository_ = std::make_unique<ChildUserRepositoryImpl>(userLocal(), userRemote_,
                                                            std::make_shared<UserSettingsMapper>());
  }

  void load(asio::awaitable<void> work, std::string body) {
    auto probe = start(std::move(work));
    answer(200, std::move(body));
    ASSERT_TRUE(probe->done);
    probe->rethrow();
  }
  // Stages profile, permissions and features, which is enough for finishLoadProfile(). The loads
  // run one after another because answer() responds to the latest request.
  void firstWave() {
    load(repository_->loadProfile(), kChildProfile);
    load(repository_->loadProfilePermissions(), R"({"MaskMoney":true})");
    load(repository_->loadProfileFeatures(), R"({"Features":["Proposals"]})");
  }

  std::unique_ptr<ChildUserRepositoryImpl> repository_;
};

TEST_F(ChildUserRepositoryTest, StagedProfileGivesItsSettingsWithoutTouchingTheTables) {
  EXPECT_THROW(run(repository_->getUserSettings()), MissingStagedEntryFailure);
  load(repository_->loadProfile(), kChildProfile);
  // The settings come from the staged profile, for example 31 from DefaultHvUserSetupId. The cache
  // still has no user row, so getUserId() throws.
  EXPECT_EQ(run(repository_->getUserSettings()), (UserSettings{true, false, true, 31, false}));
  EXPECT_THROW(cache().getUserId(), db::ResultSetFailure);
}

TEST_F(ChildUserRepositoryTest, EachLoadStagesItsAnswerAndAFailedOneLeavesTheOthers) {
  load(repository_->loadProfile(), kChildProfile);
  load(repository_->loadProfilePermissions(), R"({"MaskMoney":true})");
  auto features = start(repository_->loadProfileFeatures());
  answer(500, "{}");
  EXPECT_THROW(features->rethrow(), http::ServerResponseException);
  EXPECT_EQ(staging_->profile->id, 77);
  EXPECT_TRUE(staging_->permissions->isMaskMoneyEnabled);
  EXPECT_FALSE(staging_->features.has_value());
  EXPECT_THROW(cache().getUserId(), db::ResultSetFailure);

  load(repository_->loadProfileDashboardSettings(12, 34), R"({"SetupId":9})");
  EXPECT_EQ(engine_->last().url, "https://a.test/api/dashboardsettings/setupgeneral/12/34");
  EXPECT_EQ(staging_->dashboardId, 9);
  load(repository_->loadProfileQuestionOptional(31), R"({"AnsweringCustomQuestionOptional":true})");
  EXPECT_EQ(engine_->last().url, "https://a.test/api/dashboardsettings/feedbacksetup/31");
  EXPECT_EQ(staging_->questionOptional, true);
  load(repository_->loadAppSettings(31), R"({"SetupId":31,"AssetFirstWorkOrderCreation":true})");
  EXPECT_EQ(staging_->appSettings, (AppSettingsData{31, true}));
}

TEST_F(ChildUserRepositoryTest, FinishAfterTheFirstWaveOnlyKeepsTheStoredOptionalValues) {
  // These three values belong to loads that firstWave() does not run. Finishing must leave them as
  // they are, so dashboard 5 and setup 3 are still there afterwards.
  cache().setUserQuestionOptional(true);
  settings_->putInt(UserLocalCache::kUserDashboardId, 5);
  cache().saveAppSettings({3, true});

  firstWave();
  run(repository_->finishLoadProfile());
  EXPECT_EQ(cache().getUserId(), 77);
  EXPECT_TRUE(cache().getPermissions().isMaskMoneyEnabled);
  EXPECT_TRUE(cache().getFeatures().isProposalsEnabled);
  EXPECT_TRUE(cache().isQuestionOptional());
  EXPECT_EQ(cache().getDashboardId(), 5);
  EXPECT_EQ(cache().getAppSettings(), (AppSettingsData{3, true}));
  EXPECT_FALSE(staging_->profile.has_value()) << "moved, not copied";
}

TEST_F(ChildUserRepositoryTest, ClearedStagingLeavesNothingForTheNextSwitch) {
  // An earlier switch failed after staging some entries.
  firstWave();
  load(repository_->loadProfileQuestionOptional(31), R"({"AnsweringCustomQuestionOptional":true})");
  load(repository_->loadProfileDashboardSettings(12, 31), R"({"SetupId":9})");
  run(repository_->clearStagedProfile());
  EXPECT_THROW(run(repository_->finishLoadProfile()), MissingStagedEntryFailure);

  // The next switch stages the first wave only.
  firstWave();
  run(repository_->finishLoadProfile());
  // The cleared entries held true and 9. Seeing false and 0 here shows that they did not slip into
  // the second switch.
  EXPECT_FALSE(cache().isQuestionOptional());
  EXPECT_EQ(cache().getDashboardId(), 0);
}

}  // namespace
}  // namespace qor::testing
