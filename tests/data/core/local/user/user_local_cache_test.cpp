/*
 * Checks the cached user record, account, permissions, features, app settings and subsidiaries
 * against a real database file, together with the settings values and the staged child profile
 * kept outside it. Tests write through the cache, then read back through it or straight from the
 * query objects, so that leftover rows show up as well as wrong values. The fixture opens the
 * database on the first call of cache(), source() or db(), and later calls share that one
 * instance. Anything that must be in place before opening, such as a damaged file, therefore has
 * to come before that first call.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "data/core/local/user/user_cache_fixture.h"
#include "qor/db/db_failures.h"
#include "runtime/runtime_test_support.h"

namespace qor::testing {
namespace {

using ::qor::runtime::MainQueue;
using ::qor::runtime::testing::runOn;

// The A and B records are built from different positions, so a test that saves A and then B can
// tell a replaced row from one that was kept.
const UserPermissionsData kPermissionsA = flagsAt<UserPermissionsData>({0, 4});
const UserPermissionsData kPermissionsB = flagsAt<UserPermissionsData>({12});
const FeaturesData kFeaturesA = flagsAt<FeaturesData>({1, 26});
const FeaturesData kFeaturesB = flagsAt<FeaturesData>({3});

// A cache operation with a name for failure output, so that one loop can run a table of them.
struct Step {
  const char* name;
  std::function<void(UserLocalCache&)> run;
};

TEST_F(UserCacheTest, EmptyCacheFailsOneRowReadsAndGivesSettingDefaults) {
  const Step reads[] = {
      {"getUserId", [](UserLocalCache& c) { c.getUserId(); }},
      {"getUser", [](UserLocalCache& c) { c.getUser(); }},
      {"getPermissions", [](UserLocalCache& c) { c.getPermissions(); }},
      {"getFeatures", [](UserLocalCache& c) { c.getFeatures(); }},
      {"getAppSettings", [](UserLocalCache& c) { c.getAppSettings(); }},
  };
  // A read that returns normally reaches ADD_FAILURE, and an exception of another type escapes the
  // catch and fails the test.
  for (const auto& read : reads) {
    SCOPED_TRACE(read.name);
    try {
      read.run(cache());
      ADD_FAILURE() << "read an empty table";
    } catch (const db::ResultSetFailure& failure) {
      // Searching backwards from position 0 can match only at the start, so a result of 0 means
      // that the message begins with this prefix.
      EXPECT_EQ(failure.message()->rfind("ResultSet returned null for ", 0), 0u);
    }
  }
  // Settings have no row to miss: an absent value reads as false or 0 instead of throwing.
  EXPECT_FALSE(cache().isQuestionOptional());
  EXPECT_EQ(cache().getDashboardId(), 0);
}

// Every save replaces the one row of its table with the last record saved.
TEST_F(UserCacheTest, SavesReplaceTheSingleRow) {
  auto& c = cache();
  c.saveUser(sampleUser(5));
  c.saveUser(sampleUser(8, "Other"));
  c.savePermissions(kPermissionsA);
  c.savePermissions(kPermissionsB);
  c.saveFeatures(kFeaturesA);
  c.saveFeatures(kFeaturesB);
  c.saveAppSettings({1, true});
  c.saveAppSettings({2, false});
  c.saveAccount({5, false});
  c.saveAccount({8, true});

  EXPECT_EQ(c.getUserId(), 8);
  EXPECT_EQ(c.getUser(), sampleUser(8, "Other"));
  // Reading user 8 back would not reveal a leftover row for user 5, so the rows themselves are
  // counted.
  EXPECT_EQ(db().userQueries().getUser()->executeAsList().size(), 1u);
  EXPECT_EQ(c.getPermissions(), kPermissionsB);
  EXPECT_EQ(c.getFeatures(), kFeaturesB);
  EXPECT_EQ(c.getAppSettings(), (AppSettingsData{2, false}));
  EXPECT_EQ(db().accountQueries().getAccount()->executeAsList(),
            (std::vector<db::AccountLocal>{{8, true}}));
}

TEST_F(UserCacheTest, SettingsValuesRoundTripAndRemoval) {
  auto& c = cache();
  c.setUserQuestionOptional(true);
  EXPECT_TRUE(c.isQuestionOptional());
  c.deleteQuestionOptional();
  EXPECT_FALSE(c.isQuestionOptional());
  // The value goes straight into the settings store, under the key that getDashboardId() reads and
  // deleteDashboardId() removes.
  settings_->putInt(UserLocalDataSourceImpl::kUserDashboardId, 77);
  EXPECT_EQ(c.getDashboardId(), 77);
  c.deleteDashboardId();
  EXPECT_EQ(c.getDashboardId(), 0);
}

// Leaves one row in each single-row table, two subsidiaries and one setting. Calling it again
// gives the same counts, because saves replace what is stored.
void fill(UserLocalCache& c) {
  c.saveUser(sampleUser(5));
  c.saveAccount({5, true});
  c.savePermissions(kPermissionsA);
  c.saveFeatures(kFeaturesA);
  c.saveAppSettings({3, true});
  c.saveSubsidiaries({{1, "One", "", true}, {2, "Two", "", false}});
  c.setUserQuestionOptional(true);
}

// Row counts per table. The field order matters, since the expected values are written as bare
// lists in that order.
struct TableCounts {
  size_t user, account, permissions, features, appSettings, subsidiaries;
  bool operator==(const TableCounts&) const = default;
};

// Counts through the query objects rather than the cache, whose one-row reads throw on an empty
// table.
TableCounts counts(db::QorSdkDatabase& d) {
  return {d.userQueries().getUser()->executeAsList().size(),
          d.accountQueries().getAccount()->executeAsList().size(),
          d.userPermissionsQueries().getPermissions()->executeAsList().size(),
          d.featuresQueries().getFeatures()->executeAsList().size(),
          d.appSettingsQueries().getAppSettings()->executeAsList().size(),
          d.subsidiariesQueries().selectAll()->executeAsList().size()};
}

// Each delete empties its own table and no other.
TEST_F(UserCacheTest, EachDeleteEmptiesOnlyItsTable) {
  // After fill() the counts are {1, 1, 1, 1, 1, 2}, and each case expects exactly one of them to
  // become 0. Both clearSubsidiaries and deleteSubsidiaries empty the last table.
  const std::pair<Step, TableCounts> cases[] = {
      {{"deleteUser", [](UserLocalCache& c) { c.deleteUser(); }}, {0, 1, 1, 1, 1, 2}},
      {{"clearAccount", [](UserLocalCache& c) { c.clearAccount(); }}, {1, 0, 1, 1, 1, 2}},
      {{"deleteApplicationAccess", [](UserLocalCache& c) { c.deleteApplicationAccess(); }},
       {1, 1, 0, 1, 1, 2}},
      {{"deleteFeatures", [](UserLocalCache& c) { c.deleteFeatures(); }}, {1, 1, 1, 0, 1, 2}},
      {{"deleteAppSettings", [](UserLocalCache& c) { c.deleteAppSettings(); }}, {1, 1, 1, 1, 0, 2}},
      {{"clearSubsidiaries", [](UserLocalCache& c) { c.clearSubsidiaries(); }}, {1, 1, 1, 1, 1, 0}},
      {{"deleteSubsidiaries", [](UserLocalCache& c) { c.deleteSubsidiaries(); }},
       {1, 1, 1, 1, 1, 0}},
  };
  for (const auto& [step, expected] : cases) {
    SCOPED_TRACE(step.name);
    // Refilling restores the table that the previous case emptied, so the cases do not depend on
    // their order.
    fill(cache());
    step.run(cache());
    EXPECT_TRUE(counts(db()) == expected);
  }
  EXPECT_TRUE(cache().isQuestionOptional()) << "no delete of a table touches the settings";
}

// None of these calls names the staged child profile, yet it must be gone at the end, so the
// sequence has to drop it along with the rows.
TEST_F(UserCacheTest, LogoutSequenceLeavesNothingCached) {
  fill(cache());
  settings_->putInt(UserLocalDataSourceImpl::kUserDashboardId, 4);
  cache().saveChildUserProfile(sampleUser(9));
  MainQueue main;
  // The source is a parameter, not a capture, so the coroutine keeps its own reference and does
  // not depend on the lambda object staying alive.
  runOn(main, [](UserLocalDataSource& s) -> asio::awaitable<void> {
    co_await s.deleteApplicationAccess();
    co_await s.deleteUser();
    co_await s.deleteFeatures();
    co_await s.deleteAppSettings();
    co_await s.deleteQuestionOptional();
    co_await s.deleteDashboardId();
    co_await s.clearSubsidiaries();
    co_await s.clearAccount();
  }(source()));
  EXPECT_TRUE(counts(db()) == (TableCounts{0, 0, 0, 0, 0, 0}));
  EXPECT_FALSE(settings_->contains(UserLocalDataSourceImpl::kUserQuestionOptional));
  EXPECT_FALSE(settings_->contains(UserLocalDataSourceImpl::kUserDashboardId));
  EXPECT_FALSE(staging_->profile.has_value());
}

// A failure in the last delete must bring back the rows that the earlier deletes removed. The flag
// is set only after fill(), because saving an account also deletes the old row and would throw.
TEST_F(UserCacheTest, ClearAllTablesIsOneTransaction) {
  fill(cache());
  cache().saveChildUserProfile(sampleUser(9));
  accounts_->failDelete = true;  // the last delete of the wipe
  EXPECT_THROW(cache().clearAllTables(), InjectedDbFailure);
  EXPECT_TRUE(counts(db()) == (TableCounts{1, 1, 1, 1, 1, 2})) << "nothing half-deleted";

  // The same call succeeds once the fault is gone, so the rolled-back attempt leaves the database
  // usable.
  accounts_->failDelete = false;
  cache().clearAllTables();
  EXPECT_TRUE(counts(db()) == (TableCounts{0, 0, 0, 0, 0, 0}));
  EXPECT_FALSE(staging_->profile.has_value());
  EXPECT_TRUE(cache().isQuestionOptional()) << "settings are left to their own deletes";
}

// Reads the stored rows themselves, in the order the select gives them.
std::vector<db::SubscriberLocal> storedSubsidiaries(db::QorSdkDatabase& d) {
  return d.subsidiariesQueries().selectAll()->executeAsList();
}

TEST_F(UserCacheTest, SaveSubsidiariesReplacesTheWholeList) {
  auto& c = cache();
  // Saved in the order 3, 1, 2 and expected back as 1, 2, 3: the order comes from the select, not
  // from the insertion.
  c.saveSubsidiaries({{3, "Three", "c", false}, {1, "One", "a", true}, {2, "Two", "b", false}});
  EXPECT_EQ(storedSubsidiaries(db()),
            (std::vector<db::SubscriberLocal>{
                {1, "One", "a", true}, {2, "Two", "b", false}, {3, "Three", "c", false}}));

  // The service dropped 1 and 3 and renamed 2; the current mark comes as given.
  c.saveSubsidiaries({{2, "Two again", "b", false}});
  EXPECT_EQ(storedSubsidiaries(db()),
            (std::vector<db::SubscriberLocal>{{2, "Two again", "b", false}}));

  // An empty list is a valid replacement and leaves no rows behind.
  c.saveSubsidiaries({});
  EXPECT_TRUE(storedSubsidiaries(db()).empty());
}

TEST_F(UserCacheTest, SetCurrentSubscriberLeavesOnlyThatOneMarked) {
  struct Case {
    std::vector<SubscriberData> rows;
    int32_t id;
    std::vector<int32_t> current;
  };
  // The second case asks for id 9, which no row has: the old mark on 1 is still removed and none
  // is set. The last starts with two marked rows and must end with only 2 marked.
  const Case cases[] = {
      {{{1, "a", "", true}, {2, "b", "", false}, {3, "c", "", false}}, 2, {2}},
      {{{1, "a", "", true}, {2, "b", "", false}, {3, "c", "", false}}, 9, {}},
      {{{1, "a", "", true}, {2, "b", "", false}}, 1, {1}},
      {{{1, "a", "", true}, {2, "b", "", true}}, 2, {2}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.id);
    cache().saveSubsidiaries(test.rows);
    cache().setCurrentSubscriber(test.id);
    std::vector<int32_t> current;
    for (const auto& row : storedSubsidiaries(db())) {
      if (row.isCurrent) current.push_back(row.id);
    }
    EXPECT_EQ(current, test.current);
    // Moving the mark must neither add nor remove rows, even for an unknown id.
    EXPECT_EQ(storedSubsidiaries(db()).size(), test.rows.size());
  }
}

// The asynchronous face runs the same operations and hands back values and failures.
TEST_F(UserCacheTest, AsynchronousOperationsForwardValuesAndFailures) {
  MainQueue main;
  auto& s = source();
  // The failure is thrown inside the coroutine and must reach the caller of runOn() with its type
  // intact.
  EXPECT_THROW(runOn(main, s.getUserId()), db::ResultSetFailure);
  runOn(main, s.saveUser(sampleUser(6)));
  runOn(main, s.saveFeatures(kFeaturesA));
  runOn(main, s.savePermissions(kPermissionsA));
  runOn(main, s.saveAppSettings({4, true}));
  runOn(main, s.setUserQuestionOptional(true));
  EXPECT_EQ(runOn(main, s.getUserId()), 6);
  EXPECT_EQ(runOn(main, s.getFeatures()), kFeaturesA);
  EXPECT_EQ(runOn(main, s.getPermissions()), kPermissionsA);
  EXPECT_EQ(runOn(main, s.getAppSettings()), (AppSettingsData{4, true}));
  EXPECT_TRUE(runOn(main, s.isQuestionOptional()));
  EXPECT_EQ(runOn(main, s.getDashboardId()), 0);
}

// A database file that is not a database: the cache is set aside and created anew, so every
// operation works.
TEST_F(UserCacheTest, CorruptDatabaseFileIsSetAsideAndCreatedAnew) {
  // SetUp() creates only the root folder, so the database folder has to be made here, before the
  // first cache() call opens the file.
  std::filesystem::create_directories(databaseFile().parent_path());
  {
    std::ofstream out(databaseFile(), std::ios::binary);
    // SQLite recognises its files by a fixed header at the start, which a run of one repeated byte
    // does not have.
    out << std::string(4096, '\x5a');
  }
  cache().saveUser(sampleUser(1));
  EXPECT_EQ(cache().getUserId(), 1);
  cache().saveSubsidiaries({{1, "a", "", true}});
  MainQueue main;
  EXPECT_EQ(runOn(main, cache().subscribeSubsidiaries().first()).size(), 1u);
  cache().clearAllTables();
  // The unreadable file is kept beside the new one, with the suffix added to its full name.
  EXPECT_TRUE(std::filesystem::exists(databaseFile().string() + ".damaged"));
}

}  // namespace
}  // namespace qor::testing
