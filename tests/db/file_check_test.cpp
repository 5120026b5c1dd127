// The file under an open connection removed, truncated or replaced while the SDK runs: the change
// is noticed without closing the connection, and once the file is checked (once per account
// operation), later writes reach the file at the path, which the next process opens, instead of
// a file nobody will open again.
#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "db/db_fixture.h"

namespace qor::db::testing {
namespace {

using FileCheckTest = DbTest;

// The user ids the next process finds in the file at the path.
std::vector<int32_t> idsInFileAtPath(const std::filesystem::path& file) {
  if (!std::filesystem::exists(file)) return {};
  SQLite::Database raw(file.string(), SQLite::OPEN_READONLY);
  SQLite::Statement select(raw, "SELECT id FROM UserLocal ORDER BY id");
  std::vector<int32_t> ids;
  while (select.executeStep()) ids.push_back(select.getColumn(0).getInt());
  return ids;
}

struct FileChange {
  const char* name;
  std::function<void(const std::filesystem::path&)> apply;
  std::vector<int32_t> expectedIds;  // in the file at the path after the write of user 8
  bool setAside;                     // the old file kept as "<name>.damaged"
  bool readsOn;                      // the connection still reads its rows until the check
};

std::vector<FileChange> fileChanges() {
  return {
      {"Removed", [](const auto& file) { std::filesystem::remove(file); }, {8}, false, true},
      {"RemovedWithItsLog",
       [](const auto& file) {
         for (const char* suffix : {"", "-wal", "-shm"}) {
           std::filesystem::remove(file.string() + suffix);
         }
       },
       {8},
       false,
       true},
      // The whole folder: the next open makes it again.
      {"FolderRemoved",
       [](const auto& file) { std::filesystem::remove_all(file.parent_path()); },
       {8},
       false,
       true},
      {"TruncatedToNothing",
       [](const auto& file) { std::filesystem::resize_file(file, 0); },
       {8},
       true,
       false},
      {"TruncatedMidPage",
       [](const auto& file) { std::filesystem::resize_file(file, 1000); },
       {8},
       true,
       false},
      // Another database put in its place (restored from a backup, say): kept, and written to.
      {"Replaced",
       [](const auto& file) {
         {
           auto driver = std::make_shared<SqlDriver>(file.parent_path(), QorSdkDatabase::Schema(),
                                                     "other.db");
           auto adapter = std::make_shared<const UserLocal::Adapter>(
               std::make_shared<local::UserRoleAdapter>(),
               std::make_shared<local::DashboardAdapter>());
           QorSdkDatabase::invoke(driver, adapter)->userQueries().insertUser(sampleUser(9));
         }
         std::filesystem::rename(file.parent_path() / "other.db", file);
       },
       {8, 9},
       false,
       true},
  };
}

TEST_F(FileCheckTest, AWriteAfterTheCheckReachesTheFileAtThePath) {
  for (const auto& change : fileChanges()) {
    SCOPED_TRACE(change.name);
    std::filesystem::remove_all(folder_);
    auto& database = open();
    database.userQueries().insertUser(sampleUser(5));
    EXPECT_FALSE(database.fileChanged());
    change.apply(file());

    // Noticed without closing: the connection answers from the file it opened until the check.
    EXPECT_TRUE(database.fileChanged());
    if (change.readsOn)
      EXPECT_EQ(database.userQueries().getUserId()->executeAsList(), std::vector<int32_t>{5});
    database.checkFile();
    EXPECT_FALSE(database.fileChanged());
    database.userQueries().insertUser(sampleUser(8));

    EXPECT_EQ(idsInFileAtPath(file()), change.expectedIds);
    EXPECT_EQ(std::filesystem::exists(file().string() + ".damaged"), change.setAside);
    database_.reset();
  }
}

TEST_F(FileCheckTest, AnUnchangedFileKeepsItsConnectionAndAGrownOneIsNoDamage) {
  auto& database = open();
  database.userQueries().insertUser(sampleUser(5));
  const auto before = std::filesystem::file_size(file());
  {
    // Grows the file itself (a checkpoint writes the log back).
    SQLite::Database raw(file().string(), SQLite::OPEN_READWRITE);
    for (int i = 0; i < 50; ++i) database.userQueries().insertUser(sampleUser(100 + i));
    raw.exec("PRAGMA wal_checkpoint(TRUNCATE)");
  }
  ASSERT_GE(std::filesystem::file_size(file()), before);

  EXPECT_FALSE(database.fileChanged());
  database.checkFile();
  database.userQueries().insertUser(sampleUser(8));
  EXPECT_EQ(idsInFileAtPath(file()).size(), 52u);
  EXPECT_FALSE(std::filesystem::exists(file().string() + ".damaged"));
}

TEST_F(FileCheckTest, NothingIsOpenedOrCreatedByACheckBeforeTheFirstStatement) {
  EXPECT_FALSE(open().fileChanged());
  database_->checkFile();
  EXPECT_FALSE(std::filesystem::exists(file()));
}

}  // namespace
}  // namespace qor::db::testing
