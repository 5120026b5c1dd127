/*
 * Checks what the typed queries store and read back: conversion between columns and fields,
 * failures on unreadable rows, the row counts that one-row reads accept, and the text form of
 * rows. Where the typed interface would hide something, a test opens the same file through a
 * second, plain SQLite connection, either to put in values that the binders would not write or to
 * look at the raw columns.
 */
#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/db_fixture.h"
#include "qor/data/core/local/adapters/column_decoding_failure.h"
#include "qor/db/db_failures.h"

namespace qor::db::testing {
namespace {

class QueriesTest : public DbTest {
 protected:
  // Writes as another program would, past the typed binders.
  void rawExec(const std::string& sql) {
    // The connection below has no create flag and would fail on a missing file. This first
    // statement also makes the tables that `sql` writes to.
    db().userQueries().getUserId()->executeAsList();  // creates the file
    SQLite::Database raw(file().string(), SQLite::OPEN_READWRITE);
    raw.exec(sql);
  }
};

TEST_F(QueriesTest, UserRowRoundTripsWithListsInOrder) {
  auto& users = db().userQueries();
  const auto user = sampleUser(5);
  users.insertUser(user);

  const auto read = users.getUser()->executeAsOne();
  EXPECT_EQ(read, user);
  EXPECT_EQ(read.roles, (std::vector<int32_t>{3, 1, 2}));
  // Exact comparison works because a float widened to a double and narrowed again keeps its value.
  EXPECT_EQ(read.proposalLimit, 0.1f);
  EXPECT_EQ(users.getUserId()->executeAsOne(), 5);

  // The mapper receives the columns as arguments in order. It takes the first two and ignores the
  // rest, so id 5 and `name` give `5name`.
  auto names = users.getUser(
      [](int32_t id, const std::string& name, auto&&...) { return std::to_string(id) + name; });
  EXPECT_EQ(names->executeAsList(), std::vector<std::string>{"5name"});
}

TEST_F(QueriesTest, StoredValuesConvertToFieldTypes) {
  // id 2^32 + 1 cut to 1; a stored 2 reads as false.
  rawExec("INSERT INTO AppSettingsLocal VALUES (4294967297, 2)");
  rawExec("INSERT INTO AccountLocal VALUES (-1, 1)");
  EXPECT_EQ(db().appSettingsQueries().getAppSettings()->executeAsOne(),
            (AppSettingsLocal{1, false}));
  EXPECT_EQ(db().accountQueries().getAccount()->executeAsOne(), (AccountLocal{-1, true}));

  db().userQueries().insertUser(sampleUser(-1));
  SQLite::Database raw(file().string(), SQLite::OPEN_READONLY);
  // A negative id is stored with its sign, not as the unsigned 4294967295.
  EXPECT_EQ(raw.execAndGet("SELECT id FROM UserLocal").getInt64(), -1);
  EXPECT_EQ(raw.execAndGet("SELECT roles FROM UserLocal").getString(), "[3,1,2]");
  EXPECT_EQ(raw.execAndGet("SELECT dashboards FROM UserLocal").getString(),
            R"([{"id":7,"name":"Main"},{"id":3,"name":"Ops"}])");
  EXPECT_EQ(raw.execAndGet("SELECT isDashboard, eulaSigned FROM UserLocal").getInt(), 1);
}

TEST_F(QueriesTest, UnreadableStoredRowsFailTheRead) {
  auto user = sampleUser(1);
  db().userQueries().insertUser(user);
  // The id and name are valid here; the unknown key `extra` alone makes the decoding fail, and
  // only once the row is read.
  rawExec(R"(UPDATE UserLocal SET dashboards = '[{"id":1,"name":"x","extra":0}]')");
  EXPECT_THROW(db().userQueries().getUser()->executeAsOne(), local::ColumnDecodingFailure);
}

TEST_F(QueriesTest, NullColumnFailsTheRead) {
  // A file written by another program with a nullable column.
  std::filesystem::create_directories(folder_);
  {
    SQLite::Database raw(file().string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    raw.exec("CREATE TABLE AccountLocal(id INTEGER PRIMARY KEY, isUniversalUser INTEGER)");
    raw.exec("INSERT INTO AccountLocal VALUES (3, NULL)");
    // Opening checks the schema by this number, so the file counts as already set up and keeps the
    // nullable table made here.
    raw.exec("PRAGMA user_version = 1");
  }
  // The NULL must not pass for false: the whole read fails.
  EXPECT_THROW(open().accountQueries().getAccount()->executeAsList(), NullColumnFailure);
}

TEST_F(QueriesTest, OneRowReadsFailOnNoneOrSeveral) {
  auto& database = db();
  EXPECT_TRUE(database.userQueries().getUserId()->executeAsList().empty());
  // With no row this variant returns an empty optional, where `executeAsOne` below throws.
  EXPECT_FALSE(database.userQueries().getUserId()->executeAsOneOrNull().has_value());
  try {
    database.userQueries().getUserId()->executeAsOne();
    FAIL() << "expected a failure";
  } catch (const ResultSetFailure& e) {
    EXPECT_EQ(e.message(), "ResultSet returned null for User:getUserId");
  }

  FeaturesLocal features{};
  features.isAlertsEnabled = true;
  features.isAssetFirstMobileEnabled = true;
  database.featuresQueries().insertFeatures(features);
  EXPECT_EQ(database.featuresQueries().getFeatures()->executeAsOne(), features);
  // The same features inserted again add a second row instead of replacing the first, which sets
  // up the failure below: `executeAsOneOrNull` accepts none or one, not two.
  database.featuresQueries().insertFeatures(features);
  EXPECT_EQ(database.featuresQueries().getFeatures()->executeAsList().size(), 2u);
  try {
    database.featuresQueries().getFeatures()->executeAsOneOrNull();
    FAIL() << "expected a failure";
  } catch (const ResultSetFailure& e) {
    EXPECT_EQ(e.message(), "ResultSet returned more than 1 row for Features:getFeatures");
  }
}

TEST_F(QueriesTest, FlagRowsKeepEveryColumnInPlace) {
  // One flag set at a time: a shifted column shows as a different row.
  UserPermissionsLocal none{};
  // The bound has to cover all of `kFields`; a field past it would never be set to true.
  for (int column = 0; column < 13; ++column) {
    auto row = none;
    int index = 0;
    // The fold visits the fields in the order of `kFields` while `index` counts along: for column
    // 2 the third field becomes true and the others false.
    std::apply([&](const auto&... f) { ((row.*(f.member) = (index++ == column)), ...); },
               UserPermissionsLocal::kFields);
    auto& permissions = db().userPermissionsQueries();
    // The old row goes and the new one comes in one commit, leaving the single row that
    // `executeAsOne` needs.
    permissions.transaction([&] {
      permissions.deletePermissions();
      permissions.insertPermissions(row);
    });
    EXPECT_EQ(permissions.getPermissions()->executeAsOne(), row) << "column " << column;
  }
}

TEST_F(QueriesTest, SubsidiaryWritesKeepOneRowPerIdAndOneCurrent) {
  auto& subsidiaries = db().subsidiariesQueries();
  subsidiaries.insert({7, "seven", "", false});
  subsidiaries.insert({3, "three", "", true});
  subsidiaries.insert({5, "five", "", true});
  // A second insert with id 5 replaces the first one, so `five b` is what remains.
  subsidiaries.insert({5, "five b", "d", true});

  // Clears the flag on rows other than 5: row 3 loses it, row 5 keeps it.
  subsidiaries.removeOldCurrent(5);
  // No row has id 9, so this changes nothing.
  subsidiaries.setCurrent(true, 9);
  // Rows come back by id, 3, 5, 7, although they were inserted as 7, 3, 5.
  EXPECT_EQ(subsidiaries.selectAll()->executeAsList(),
            (std::vector<SubscriberLocal>{
                {3, "three", "", false}, {5, "five b", "d", true}, {7, "seven", "", false}}));

  // Bound, never spliced: a quote in a value is data.
  subsidiaries.insert({1, "it's'); DROP TABLE SubscriberLocal; --", "", false});
  // The three rows from before plus this one: the table was not dropped.
  EXPECT_EQ(subsidiaries.selectAll()->executeAsList().size(), 4u);
}

TEST(RowText, ListsFieldsOnePerLine) {
  EXPECT_EQ((SubscriberLocal{3, "Acme", "HQ", true}).toString(),
            "SubscriberLocal [\n  id: 3\n  name: Acme\n  description: HQ\n  isCurrent: true\n]");
  auto user = sampleUser(1);
  auto text = user.toString();
  EXPECT_NE(text.find("\n  roles: [3, 1, 2]\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\n  dashboards: [DashboardDataLocal(id=7, name=Main), "
                      "DashboardDataLocal(id=3, name=Ops)]\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("\n  proposalLimit: 0.1\n"), std::string::npos) << text;

  // Order counts in comparison: the same three roles in another order make a different user.
  auto reordered = user;
  reordered.roles = {1, 3, 2};
  EXPECT_NE(user, reordered);
}

}  // namespace
}  // namespace qor::db::testing
