/*
 * Opens the database through the fixture, then examines the same file from outside with a second,
 * raw SQLiteCpp connection, so layout, version number and journal mode are judged by what lies on
 * disk. Opening is lazy: open() alone makes no database file, and the first statement does the
 * schema work, so a test has to run a statement before the file shows anything. The cases cover a
 * fresh file, one already at version 1, one at a newer version and one that is no database at all,
 * where the outcome depends on which file name was opened.
 */
#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "db/db_fixture.h"
#include "qor/db/db_failures.h"

namespace qor::db::testing {
namespace {

// Uses a separate read-only connection, which cannot create a missing file and then report its
// default version of 0; a missing file makes the constructor throw instead.
int64_t userVersion(const std::filesystem::path& file) {
  SQLite::Database raw(file.string(), SQLite::OPEN_READONLY);
  return raw.execAndGet("PRAGMA user_version").getInt64();
}

using SchemaTest = DbTest;

TEST_F(SchemaTest, FreshFileGetsTheSixTablesVersionOneAndNoRows) {
  open();
  EXPECT_TRUE(std::filesystem::is_directory(folder_));
  EXPECT_FALSE(std::filesystem::exists(file())) << "the file opens at the first statement";

  // This read is the statement that makes the file and its tables. Without it the read-only
  // connection below would find nothing to open.
  EXPECT_TRUE(db().userQueries().getUserId()->executeAsList().empty());

  SQLite::Database raw(file().string(), SQLite::OPEN_READONLY);
  // The query has no filter on the entry type, so an index, view or trigger would turn up here too
  // and fail the comparison. Ordering by rowid also pins the order in which the tables were
  // created.
  SQLite::Statement tables(raw, "SELECT name, sql FROM sqlite_master ORDER BY rowid");
  std::vector<std::pair<std::string, std::string>> found;
  while (tables.executeStep()) found.emplace_back(tables.getColumn(0), tables.getColumn(1));
  // SQLite keeps the text of a CREATE TABLE statement from the table name on as it was written, so
  // the line breaks and even the double space in "INTEGER  NOT NULL" have to match.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"UserLocal",
       "CREATE TABLE UserLocal(\nid INTEGER  NOT NULL PRIMARY KEY,\nname TEXT NOT NULL,\nfullName "
       "TEXT NOT NULL,\nemail TEXT NOT NULL,\nroles TEXT NOT NULL,\ndashboards TEXT NOT "
       "NULL,\nisDashboard INTEGER NOT NULL,\nisUniversalUser INTEGER NOT NULL,\nproposalLimit "
       "REAL NOT NULL,\nproposalCurrencyId INTEGER NOT NULL,\nisAccountPayableManager INTEGER NOT "
       "NULL,\nisMlpUser INTEGER NOT NULL,\neulaSigned INTEGER NOT NULL,\nsubscriberId INTEGER "
       "NOT NULL,\ndefaultHvUserSetupId INTEGER NOT NULL\n)"},
      {"FeaturesLocal",
       "CREATE TABLE FeaturesLocal(\nisProposalsEnabled INTEGER NOT NULL,\nisAlertsEnabled "
       "INTEGER NOT NULL,\nisDecisionEngineEnabled INTEGER NOT NULL,\nisFeedbackEnabled INTEGER "
       "NOT NULL,\nisAssetTaggingEnabled INTEGER NOT NULL,\nisCreateWObyAssetTagEnabled INTEGER "
       "NOT NULL,\nisSiteAuditEmailReportEnabled INTEGER NOT NULL,\nisProposalApproveReasonEnabled "
       "INTEGER NOT NULL,\nisVideoCapabilityEnabled INTEGER NOT NULL,\nisDecisionTreeDashEnabled "
       "INTEGER NOT NULL,\nisProposalAssignReasonEnabled INTEGER NOT "
       "NULL,\nisProviderFeedbackEnabled INTEGER NOT NULL,\nisShowReviewsCounterEnabled INTEGER "
       "NOT NULL,\nisInventoryManagementEnabled INTEGER NOT NULL,\nisEulaLoginEnabled INTEGER NOT "
       "NULL,\nisSitePlanningEnabled INTEGER NOT NULL,\nisShowAssignedTechniciansEnabled INTEGER "
       "NOT NULL,\nisShowInAppTutorialEnabled INTEGER NOT NULL,\nisSitePlanningV2Enabled INTEGER "
       "NOT NULL,\nisDoNotDispatchEnabled INTEGER NOT NULL,\nisFeedbackCustomQuestionsEnabled "
       "INTEGER NOT NULL,\nisBadgeScanningEnabled INTEGER NOT NULL,\nisShowWeatherTypeEnabled "
       "INTEGER NOT NULL,\nisSiteAccessRulesAdministrationEnabled INTEGER NOT "
       "NULL,\nisChecklistAssetTasksEnabled INTEGER NOT NULL,\nisIgnoreAssetTypeIdEnabled INTEGER "
       "NOT NULL,\nisAssetFirstMobileEnabled INTEGER NOT NULL\n)"},
      {"UserPermissionsLocal",
       "CREATE TABLE UserPermissionsLocal(\nisEnableCreateWorkOrder INTEGER NOT "
       "NULL,\nisEnableSiteAudit INTEGER NOT NULL,\nisSiteAudit INTEGER NOT "
       "NULL,\nisCreateWorkOrder "
       "INTEGER NOT NULL,\nisViewWorkOrder INTEGER NOT NULL,\nisEditWorkOrder INTEGER NOT "
       "NULL,\nisWorkOrderStatusChange INTEGER NOT NULL,\nisChangeableNte INTEGER NOT "
       "NULL,\nisMaskMoney INTEGER NOT NULL,\nisBadgeReviewer INTEGER NOT NULL,\nisProposalProcess "
       "INTEGER NOT NULL,\nisProposalRead INTEGER NOT NULL,\nisProposalEnabled INTEGER NOT "
       "NULL\n)"},
      {"AppSettingsLocal",
       "CREATE TABLE AppSettingsLocal(\nid INTEGER  NOT NULL PRIMARY "
       "KEY,\nisAssetFirstWorkOrderCreation INTEGER NOT NULL\n)"},
      {"SubscriberLocal",
       "CREATE TABLE SubscriberLocal(\nid INTEGER  NOT NULL PRIMARY KEY,\nname TEXT NOT "
       "NULL,\ndescription TEXT NOT NULL,\nisCurrent INTEGER NOT NULL\n)"},
      {"AccountLocal",
       "CREATE TABLE AccountLocal(\nid INTEGER  NOT NULL PRIMARY KEY,\nisUniversalUser INTEGER NOT "
       "NULL\n)"},
  };
  EXPECT_EQ(found, expected);
  EXPECT_EQ(raw.execAndGet("PRAGMA user_version").getInt64(), 1);
  // SQL cannot take a table name as a bound parameter, so the name is joined into the text.
  for (const auto& [table, sql] : expected) {
    EXPECT_EQ(raw.execAndGet("SELECT count(*) FROM " + table).getInt(), 0) << table;
  }
}

// Masks the file type off and keeps the permission bits with the set-ID and sticky bits: a regular
// file with st_mode 0100600 gives 0600. A path that cannot be examined is reported here as a
// failure, and the zeroed struct then gives 0 rather than stray stack contents.
mode_t modeOf(const std::filesystem::path& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

// The cache holds names and e-mail addresses: private folder and files whatever the umask, and
// those an older version left looser are tightened.
TEST_F(SchemaTest, FolderAndFilesArePrivate) {
  // With a umask of 0 nothing is taken off the requested modes, so private modes can come only
  // from the database code. The umask belongs to the whole process, which is why it is saved here
  // and put back after the second open.
  const mode_t saved = ::umask(0);
  open();
  // A write brings up the -wal and -shm files beside the database; the loop checks them while the
  // connection is still open.
  db().userQueries().insertUser(sampleUser(1));
  EXPECT_EQ(modeOf(folder_), 0700u);
  for (const char* suffix : {"", "-wal", "-shm"}) {
    EXPECT_EQ(modeOf(file().string() + suffix), 0600u) << suffix;
  }

  // SQLite normally removes the -wal and -shm files when the last connection closes, so the loop
  // below has to make them again before it can loosen them.
  database_.reset();
  ::chmod(folder_.c_str(), 0777);
  for (const char* suffix : {"", "-wal", "-shm"}) {
    // Append mode creates a missing file but leaves the contents of an existing one alone, so the
    // database still holds user 1 afterwards.
    std::ofstream(file().string() + suffix, std::ios::app).flush();
    ::chmod((file().string() + suffix).c_str(), 0644);
  }
  open();
  // Reading the row runs the first statement on the reopened file, so the modes are looked at
  // after it, and it shows that tightening them lost no data.
  EXPECT_EQ(db().userQueries().getUserId()->executeAsOne(), 1);
  ::umask(saved);
  EXPECT_EQ(modeOf(folder_), 0700u);
  for (const char* suffix : {"", "-wal", "-shm"}) {
    EXPECT_EQ(modeOf(file().string() + suffix), 0600u) << suffix;
  }
}

TEST_F(SchemaTest, ReopeningAVersionOneFileKeepsItsRows) {
  open().accountQueries().insertAccount({5, true});
  // A second create would fail on the existing tables, so a read proves none ran.
  auto& reopened = open();
  EXPECT_EQ(reopened.accountQueries().getAccount()->executeAsOne(), (AccountLocal{5, true}));
  EXPECT_EQ(userVersion(file()), 1);
}

TEST_F(SchemaTest, NewerFileIsRefusedOnEveryStatementAndLeftUntouched) {
  std::filesystem::create_directories(folder_);
  {
    // SQLite creates a missing file but not its folder, hence the call above. Setting user_version
    // writes the file header, which leaves a valid database with no tables at version 2, one above
    // the version that a fresh file gets.
    SQLite::Database raw(file().string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    raw.exec("PRAGMA user_version = 2");
  }
  auto& database = open();
  EXPECT_THROW(database.userQueries().getUser()->executeAsList(), SchemaVersionFailure);
  EXPECT_THROW(database.accountQueries().insertAccount({1, false}), SchemaVersionFailure);
  // The body is empty, so the refusal has to come from the transaction itself and not from a
  // statement inside it.
  EXPECT_THROW(database.transaction([] {}), SchemaVersionFailure);

  SQLite::Database raw(file().string(), SQLite::OPEN_READONLY);
  EXPECT_EQ(raw.execAndGet("SELECT count(*) FROM sqlite_master").getInt(), 0);
  EXPECT_EQ(raw.execAndGet("PRAGMA user_version").getInt64(), 2);
  // "delete" is SQLite's default. WAL mode is recorded in the file, so a switch to it made before
  // the version check would show up here as "wal".
  EXPECT_EQ(raw.execAndGet("PRAGMA journal_mode").getString(), "delete");
}

// The bytes follow a fixed formula, so each run writes the same file: 11, 48, 85 and so on,
// wrapping at 256 (index 7 gives 270, stored as 14). They do not start with SQLite's header text,
// so SQLite does not accept the file as a database.
void writeGarbage(const std::filesystem::path& file) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  for (int i = 0; i < 4096; ++i) out.put(static_cast<char>((i * 37 + 11) & 0xff));
}

// A host's own file is never touched: each operation fails cleanly.
TEST_F(SchemaTest, GarbageHostFileFailsEachOperationCleanly) {
  writeGarbage(folder_ / "host.db");
  auto& database = open("host.db");
  // The second round shows that the first failure neither replaced the file nor left the database
  // object in a state where later calls pass.
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_THROW(database.subsidiariesQueries().selectAll()->executeAsList(), SqlFailure);
    EXPECT_THROW(database.userQueries().deleteUser(), SqlFailure);
    EXPECT_THROW(database.transaction([&] { database.accountQueries().deleteAll(); }), SqlFailure);
  }
}

// The SDK's own file is a cache: a damaged one is set aside and created anew, so the SDK starts.
TEST_F(SchemaTest, GarbageSdkFileIsSetAsideAndCreatedAnew) {
  writeGarbage(file());
  auto& database = open();
  EXPECT_TRUE(database.subsidiariesQueries().selectAll()->executeAsList().empty());
  database.userQueries().deleteUser();
  EXPECT_TRUE(std::filesystem::exists(file().string() + ".damaged"));
  // Without flags SQLiteCpp opens read-only, so the version read here was written by the database
  // code.
  SQLite::Database raw(file().string());
  EXPECT_EQ(raw.execAndGet("PRAGMA user_version").getInt64(), 1);
}

}  // namespace
}  // namespace qor::db::testing
