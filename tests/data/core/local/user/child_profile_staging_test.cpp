/*
 * Exercises the switch from a parent's cached profile to a child's. The child's entries are first
 * staged in memory; the migration then takes them out, failing if a required one is missing,
 * changes the settings in one go and replaces the tables in a transaction. The tests compare
 * tables, settings and staging separately, because the three do not roll back together.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/core/local/user/other_connection.h"
#include "data/core/local/user/user_cache_fixture.h"
#include "qor/runtime/job.h"
#include "qor/runtime/main_queue.h"

namespace qor::testing {
namespace {

const UserData kParent = sampleUser(1, "Parent");
const UserData kChild = sampleUser(2, "Child");
// The parent's flags and the child's do not overlap, so a flag left over from the other profile
// shows up in a comparison.
const FeaturesData kParentFeatures = flagsAt<FeaturesData>({0});
const FeaturesData kChildFeatures = flagsAt<FeaturesData>({1, 2});
const UserPermissionsData kParentPermissions = flagsAt<UserPermissionsData>({0});
const UserPermissionsData kChildPermissions = flagsAt<UserPermissionsData>({5});

class StagingTest : public UserCacheTest {
 protected:
  // The signed-in parent's cached profile and settings.
  void cacheParent() {
    auto& c = cache();
    c.saveUser(kParent);
    c.saveFeatures(kParentFeatures);
    c.savePermissions(kParentPermissions);
    c.saveAppSettings({10, false});
    c.saveAccount({1, true});
    c.saveSubsidiaries({{2, "Child", "", true}});
    c.setUserQuestionOptional(true);
    // Written straight to the store, under the key the cache reads its dashboard id from.
    settings_->putInt(UserLocalDataSourceImpl::kUserDashboardId, 7);
  }
  // Stages the three entries a migration cannot do without; the optional ones are left to each
  // test.
  void stageRequired() {
    cache().saveChildUserProfile(kChild);
    cache().saveChildUserFeatures(kChildFeatures);
    cache().saveChildUserPermissions(kChildPermissions);
  }
  // The parent's profile is still what the tables hold.
  void expectParentTables() {
    // The account row and the subsidiaries are not checked here, as a move does not replace them.
    EXPECT_EQ(cache().getUserId(), kParent.id);
    EXPECT_EQ(cache().getFeatures(), kParentFeatures);
    EXPECT_EQ(cache().getPermissions(), kParentPermissions);
    EXPECT_EQ(cache().getAppSettings(), (AppSettingsData{10, false}));
  }
  void expectParentSettings() {
    EXPECT_TRUE(cache().isQuestionOptional());
    EXPECT_EQ(cache().getDashboardId(), 7);
  }
  // The parent's profile is still what the cache holds.
  void expectParentCached() {
    expectParentTables();
    expectParentSettings();
  }
};

// Settings whose changes may wait (for the settings file's lock, held by another process): each
// change looks, while it runs, whether the database keeps other writers out meanwhile.
class DatabaseWatchingSettings final : public platform::InMemorySettingsStore {
 public:
  explicit DatabaseWatchingSettings(std::filesystem::path database)
      : database_(std::move(database)) {}

  void putString(const std::string& key, const std::string& value) override {
    look();
    InMemorySettingsStore::putString(key, value);
  }
  void putBool(const std::string& key, bool value) override {
    look();
    InMemorySettingsStore::putBool(key, value);
  }
  void putInt(const std::string& key, int64_t value) override {
    look();
    InMemorySettingsStore::putInt(key, value);
  }
  void remove(const std::string& key) override {
    look();
    InMemorySettingsStore::remove(key);
  }
  // look() runs once for a whole batch, so several values written together count as one change.
  void changeAll(const std::vector<Change>& changes) override {
    look();
    InMemorySettingsStore::changeAll(changes);
  }

  // Setup writes are counted too, so a test sets both counters to zero before the step it
  // measures.
  int changes = 0;
  int changesWhileWriteLocked = 0;

 private:
  void look() {
    ++changes;
    // A lock shows only from a different connection, so each look opens its own; as a temporary it
    // is gone before the change goes on.
    if (OtherConnection(database_).findsWriteLocked()) ++changesWhileWriteLocked;
  }

  std::filesystem::path database_;
};

TEST_F(StagingTest, MigrationMovesEveryStagedEntryIntoTheCache) {
  cacheParent();
  stageRequired();
  cache().saveChildAppSettings({20, true});
  cache().setChildUserQuestionOptional(false);  // false and 0 are values, not "nothing staged"
  cache().setChildProfileDashboardId(0);

  cache().migrationChildDataToAccount();

  // Reads the row itself and compares it with the mapper's result, so the profile is checked
  // beyond its id.
  EXPECT_EQ(db().userQueries().getUser()->executeAsOne(), UserLocalMapper{}.mapDataToLocal(kChild));
  EXPECT_EQ(cache().getFeatures(), kChildFeatures);
  EXPECT_EQ(cache().getPermissions(), kChildPermissions);
  EXPECT_EQ(cache().getAppSettings(), (AppSettingsData{20, true}));
  EXPECT_FALSE(cache().isQuestionOptional());
  // Shows that the 0 read next is a stored value and not a fallback for a missing key.
  EXPECT_TRUE(settings_->contains(UserLocalDataSourceImpl::kUserDashboardId));
  EXPECT_EQ(cache().getDashboardId(), 0);
  // The account row still holds the parent's id 1 and the subsidiary list is kept: a move leaves
  // both alone.
  EXPECT_EQ(db().accountQueries().getAccount()->executeAsOne(), (db::AccountLocal{1, true}));
  EXPECT_EQ(db().subsidiariesQueries().selectAll()->executeAsList().size(), 1u);
  EXPECT_FALSE(staging_->profile || staging_->features || staging_->permissions ||
               staging_->appSettings || staging_->questionOptional || staging_->dashboardId);
  // The first move emptied the staging, so a second one has no required entry to take.
  EXPECT_THROW(cache().migrationChildDataToAccount(), MissingStagedEntryFailure);
}

TEST_F(StagingTest, OptionalEntriesNotStagedKeepTheirCachedValues) {
  cacheParent();
  stageRequired();
  // App settings, question flag and dashboard id were not staged, so the parent's {10, false},
  // true and 7 must outlast the move.
  cache().migrationChildDataToAccount();
  EXPECT_EQ(cache().getUserId(), kChild.id);
  EXPECT_EQ(cache().getAppSettings(), (AppSettingsData{10, false}));
  EXPECT_TRUE(cache().isQuestionOptional());
  EXPECT_EQ(cache().getDashboardId(), 7);
}

// A missing required entry fails before anything is written; entries taken out before it
// stay out, those after it stay staged.
TEST_F(StagingTest, MissingRequiredEntryFailsBeforeAnyWrite) {
  struct Case {
    const char* missing;
    std::function<void(ChildProfileStaging&)> unstage;
    bool profileLeft, featuresLeft, permissionsLeft;
  };
  // Entries are taken out in the order profile, features, permissions. With the features missing,
  // the profile is already out and the permissions are not yet reached, which gives false, false,
  // true.
  const Case cases[] = {
      {"childUserProfile", [](ChildProfileStaging& s) { s.profile.reset(); }, false, true, true},
      {"childUserFeatures", [](ChildProfileStaging& s) { s.features.reset(); }, false, false, true},
      {"childUserPermissions", [](ChildProfileStaging& s) { s.permissions.reset(); }, false, false,
       false},
  };
  cacheParent();
  for (const auto& test : cases) {
    SCOPED_TRACE(test.missing);
    // Fills up again what the round before took out; the parent is cached only once, as no failed
    // round may write.
    stageRequired();
    cache().setChildUserQuestionOptional(false);
    cache().setChildProfileDashboardId(3);
    cache().saveChildAppSettings({30, true});
    test.unstage(*staging_);
    try {
      cache().migrationChildDataToAccount();
      ADD_FAILURE() << "migrated without " << test.missing;
    } catch (const MissingStagedEntryFailure& failure) {
      EXPECT_NE(failure.message()->find(test.missing), std::string::npos);
    }
    expectParentCached();
    EXPECT_EQ(staging_->profile.has_value(), test.profileLeft);
    EXPECT_EQ(staging_->features.has_value(), test.featuresLeft);
    EXPECT_EQ(staging_->permissions.has_value(), test.permissionsLeft);
    // The optional entries are still staged, so a move must not take them before it has found the
    // required ones.
    EXPECT_TRUE(staging_->questionOptional && staging_->dashboardId && staging_->appSettings);
  }
}

// A settings change may wait for the settings file's lock: the move makes its one change before
// its transaction, never while the database keeps other writers out.
TEST_F(StagingTest, MigrationChangesTheSettingsOnceWhileOtherWritersMayWrite) {
  auto watching = std::make_shared<DatabaseWatchingSettings>(databaseFile());
  settings_ = watching;
  cacheParent();
  stageRequired();
  cache().setChildUserQuestionOptional(false);
  cache().setChildProfileDashboardId(3);
  watching->changes = 0;
  watching->changesWhileWriteLocked = 0;

  cache().migrationChildDataToAccount();

  // Two values change here, the question flag and the dashboard id, yet both must go in one batch.
  EXPECT_EQ(watching->changes, 1) << "one change, one wait for the settings file's lock";
  EXPECT_EQ(watching->changesWhileWriteLocked, 0);
  EXPECT_EQ(cache().getUserId(), kChild.id);
  EXPECT_FALSE(cache().isQuestionOptional());
  EXPECT_EQ(cache().getDashboardId(), 3);
}

// A failure part-way leaves the parent's whole profile in the tables, never a mix. A settings
// failure comes before the tables and changes nothing at all; settings values written before a
// database failure stay (the switch leaves the account marked incomplete).
TEST_F(StagingTest, FailurePartWayLeavesTheTablesUntouched) {
  const struct {
    const char* name;
    std::function<void(bool)> fail;
    // Each case brings its own check because EXPECT_THROW needs the exception type at compile
    // time.
    std::function<void()> expectFailedMigration;
    // False for the database case: the settings are written before the transaction, so the new
    // values false and 3 stay although the tables roll back.
    bool settingsKept;
  } cases[] = {
      {"a settings failure", [this](bool on) { settings_->setUnreadable(on); },
       [this] {
         EXPECT_THROW(cache().migrationChildDataToAccount(), platform::SettingsUnreadableException);
       },
       true},
      // After the profile and the features were replaced.
      {"a database failure", [this](bool on) { permissions_->failInsert = on; },
       [this] { EXPECT_THROW(cache().migrationChildDataToAccount(), InjectedDbFailure); }, false},
  };
  cacheParent();
  runtime::MainQueue main;
  std::vector<UserData> seen;
  auto job = runtime::Job::launch(
      main.executor(), cache().subscribeUser().collect([&](UserData u) -> asio::awaitable<void> {
        seen.push_back(std::move(u));
        co_return;
      }));
  // The first value must have arrived before any fault, or it would later be counted as a notice
  // of the failed move.
  ASSERT_TRUE(main.runUntil([&] { return seen.size() == 1; }, std::chrono::seconds(10)));

  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    stageRequired();
    cache().setChildUserQuestionOptional(false);
    cache().setChildProfileDashboardId(3);
    c.fail(true);
    c.expectFailedMigration();
    // Turned off before the checks, which read the same settings store.
    c.fail(false);
    // Gives a notification, if one was sent, its turn to reach the collector before the count is
    // checked.
    main.poll();
    expectParentTables();
    if (c.settingsKept) expectParentSettings();
    EXPECT_EQ(seen.size(), 1u) << "watchers are not told of a rolled-back move";
  }
  // The collector holds a reference to seen, so the job is cancelled and the queue runs on until
  // it has ended, before the list goes out of scope.
  job.cancel();
  main.runUntil([&] { return !job.isActive(); }, std::chrono::seconds(10));
}

TEST_F(StagingTest, GetChildUserReadsWithoutTakingOut) {
  EXPECT_THROW(cache().getChildUser(), MissingStagedEntryFailure);
  cache().saveChildUserProfile(sampleUser(3));
  cache().saveChildUserProfile(kChild);  // the second staging wins
  EXPECT_EQ(cache().getChildUser(), kChild);
  // A second read gives the same profile, so the first did not take it out.
  EXPECT_EQ(cache().getChildUser(), kChild);
  cache().saveChildUserFeatures(kChildFeatures);
  cache().saveChildUserPermissions(kChildPermissions);
  cache().migrationChildDataToAccount();
  EXPECT_THROW(cache().getChildUser(), MissingStagedEntryFailure);
}

TEST_F(StagingTest, ClearAccountEmptiesStagingAndTheAccountOnly) {
  cacheParent();
  stageRequired();
  cache().setChildProfileDashboardId(3);
  cache().clearAccount();
  EXPECT_FALSE(staging_->profile || staging_->features || staging_->permissions ||
               staging_->dashboardId);
  EXPECT_TRUE(db().accountQueries().getAccount()->executeAsList().empty());
  // The dashboard id is still 7: the staged 3 is dropped without reaching the settings.
  expectParentCached();
  EXPECT_THROW(cache().migrationChildDataToAccount(), MissingStagedEntryFailure);
}

TEST_F(StagingTest, ClearChildProfileEmptiesStagingOnly) {
  cacheParent();
  stageRequired();
  cache().setChildUserQuestionOptional(true);
  cache().clearChildProfile();
  EXPECT_FALSE(staging_->profile || staging_->features || staging_->permissions ||
               staging_->questionOptional);
  // Unlike clearAccount, this keeps the account row.
  EXPECT_EQ(db().accountQueries().getAccount()->executeAsList().size(), 1u);
  expectParentCached();
}

}  // namespace
}  // namespace qor::testing
