// A statement that fails names itself and SQLite's extended code, in the failure and, unless it
// is busy, in one log line, never a bound value: the schema check that opens the file while
// another connection holds the file's exclusive lock (as the last connection to close does while
// it checkpoints), and a write that breaks a constraint. A busy statement is logged by the wait
// that tries it again, not at each of its tries.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/core/local/user/other_connection.h"
#include "db/db_fixture.h"
#include "qor/db/db_failures.h"
#include "qor/platform/log/log.h"
#include "support/log/collecting_log_writer.h"

namespace qor::db::testing {
namespace {

constexpr char kBoundValue[] = "bound-value-never-logged";

class FailedStatementTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    log::Log::addWriter(log_);
  }
  void TearDown() override {
    log::Log::removeAllWriters();
    DbTest::TearDown();
  }

  std::shared_ptr<qor::testing::CollectingLogWriter> log_ =
      std::make_shared<qor::testing::CollectingLogWriter>();
};

struct FailureCase {
  const char* name;
  // Runs the failing statement on a driver of the file, which exists with its schema.
  std::function<void(SqlDriver&)> fail;
  std::string statement;
  int extendedCode;
  bool busy;
};

std::vector<FailureCase> failureCases() {
  return {
      {"OpenBesideTheFilesExclusiveLock",
       [](SqlDriver& driver) {
         driver.executeQuery(std::nullopt, "SELECT id FROM UserLocal",
                             [](const SqlCursor&) { return true; });
       },
       "PRAGMA user_version", SQLITE_BUSY, true},
      {"ConstraintOfAWrite",
       [](SqlDriver& driver) {
         driver.execute(std::nullopt, "INSERT INTO SubscriberLocal VALUES (1, ?, NULL, 0)", 1,
                        [](SqlBinder& bind) { bind.bindText(1, kBoundValue); });
       },
       "INSERT INTO SubscriberLocal VALUES (1, ?, NULL, 0)", SQLITE_CONSTRAINT_NOTNULL, false},
  };
}

TEST_F(FailedStatementTest, TheFailureAndItsLogLineNameTheStatementAndTheExtendedCode) {
  for (const auto& c : failureCases()) {
    SCOPED_TRACE(c.name);
    // The file, with its schema; the connection closes again.
    SqlDriver(folder_, QorSdkDatabase::Schema())
        .executeQuery(std::nullopt, "SELECT 1", [](const SqlCursor&) { return false; });
    qor::testing::OtherConnection other(file());
    if (c.busy) other.holdFileExclusively();
    SqlDriver driver(folder_, QorSdkDatabase::Schema());
    try {
      c.fail(driver);
      ADD_FAILURE() << "the statement did not fail";
    } catch (const SqlFailure& failure) {
      EXPECT_EQ(dynamic_cast<const DatabaseBusyFailure*>(&failure) != nullptr, c.busy);
      EXPECT_EQ(failure.statement(), c.statement);
      EXPECT_EQ(failure.extendedCode(), c.extendedCode);
    }
    const auto lines = log_->lines();
    if (c.busy) {
      EXPECT_TRUE(lines.empty()) << lines.front();
      continue;
    }
    ASSERT_FALSE(lines.empty());
    const auto& line = lines.back();
    EXPECT_NE(line.find("statement: " + c.statement), std::string::npos) << line;
    EXPECT_NE(line.find("extended code " + std::to_string(c.extendedCode) + ")"), std::string::npos)
        << line;
    EXPECT_EQ(line.find(kBoundValue), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace qor::db::testing
