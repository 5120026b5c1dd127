// A read that meets another connection's lock waits on timers of the main queue, which runs other
// work meanwhile, like a write: the lock is the file's exclusive one, which the last connection
// to close holds while it checkpoints the log into the file and removes it, and which keeps a
// connection of this process that is not open yet (opened lazily, closed by a file check) from
// opening the file. A read does not wait for the writes that wait out another connection's
// write lock: that lock does not hold reads back.
#include <gtest/gtest.h>

#include <boost/asio.hpp>
#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/core/local/user/busy_cache_fixture.h"
#include "data/core/local/user/other_connection.h"
#include "qor/db/db_failures.h"
#include "qor/platform/log/log.h"
#include "support/log/collecting_log_writer.h"

namespace qor::testing {
namespace {

namespace asio = boost::asio;
using namespace std::chrono_literals;

class BusyReadTest : public BusyCacheTest {
 protected:
  void SetUp() override {
    BusyCacheTest::SetUp();
    cache().saveAccount(AccountData{5, true});
    cache().savePermissions(UserPermissionsData{});
    cache().saveFeatures(FeaturesData{});
    cache().saveAppSettings(AppSettingsData{});
    closeConnection();
  }

  // Drops the database object, whose connection closes; the next one opens the file at its first
  // statement, as the SDK's does after a file check closed it or in a process that starts.
  void closeConnection() {
    source_.reset();
    permissions_.reset();
    accounts_.reset();
    database_.reset();
  }
};

// Every read of the cache from the database: the one-row reads, and the first value of each
// stream (the subsidiaries' is read on the background worker).
struct ReadCase {
  const char* name;
  std::function<asio::awaitable<void>(UserLocalDataSourceImpl&)> read;
};

std::vector<ReadCase> readCases() {
  return {
      {"GetUserId",
       [](UserLocalDataSourceImpl& s) -> asio::awaitable<void> {
         EXPECT_EQ(co_await s.getUserId(), 5);
       }},
      {"GetUser",
       [](UserLocalDataSourceImpl& s) -> asio::awaitable<void> {
         EXPECT_EQ((co_await s.getUser()).id, 5);
       }},
      {"FindAccount",
       [](UserLocalDataSourceImpl& s) -> asio::awaitable<void> {
         EXPECT_EQ(co_await s.findAccount(), (AccountData{5, true}));
       }},
      {"GetPermissions",
       [](UserLocalDataSourceImpl& s) -> asio::awaitable<void> { co_await s.getPermissions(); }},
      {"GetFeatures",
       [](UserLocalDataSourceImpl& s) -> asio::awaitable<void> { co_await s.getFeatures(); }},
      {"GetAppSettings",
       [](UserLocalDataSourceImpl& s) -> asio::awaitable<void> { co_await s.getAppSettings(); }},
      {"UserStream",
       [](UserLocalDataSourceImpl& s) -> asio::awaitable<void> {
         EXPECT_EQ((co_await s.subscribeUser().first()).id, 5);
       }},
      {"AccountStream",
       [](UserLocalDataSourceImpl& s) -> asio::awaitable<void> {
         EXPECT_EQ(co_await s.subscribeAccount().first(), (AccountData{5, true}));
       }},
      {"SubsidiariesStream",
       [](UserLocalDataSourceImpl& s) -> asio::awaitable<void> {
         EXPECT_TRUE((co_await s.subscribeSubsidiaries().first()).empty());
       }},
  };
}

TEST_F(BusyReadTest, AReadWaitsOffTheQueueWhileTheFileCannotBeOpened) {
  busyRetry_.total = 60s;  // the lock is let go long before, however busy the machine
  for (const auto& c : readCases()) {
    SCOPED_TRACE(c.name);
    closeConnection();
    OtherConnection other(databaseFile());
    other.holdFileExclusively();
    // Held for many turns of the queue, and far longer than one try's busy time-out (a read on
    // the worker sleeps through that without holding the queue).
    constexpr int kReleaseAfterTicks = 20;
    const auto releaseAfter = std::chrono::steady_clock::now() + 100ms;
    int releasedAt = -1;
    auto outcome = runBeside([&] { return c.read(source()); },
                             [&](int tick) {
                               if (releasedAt < 0 && tick >= kReleaseAfterTicks &&
                                   std::chrono::steady_clock::now() >= releaseAfter) {
                                 other.close();
                                 releasedAt = tick;
                               }
                             });
    ASSERT_TRUE(outcome.done);
    EXPECT_FALSE(outcome.failure);
    EXPECT_GE(releasedAt, kReleaseAfterTicks);
    EXPECT_GE(outcome.atTick, releasedAt) << "answered only once the lock was let go";
  }
}

TEST_F(BusyReadTest, AReadStillLockedOutAfterTheWholeWaitFailsNamingTheStatement) {
  busyRetry_.total = 300ms;
  auto log = std::make_shared<CollectingLogWriter>();
  log::Log::addWriter(log);
  OtherConnection other(databaseFile());
  other.holdFileExclusively();
  auto outcome =
      runBeside([&]() -> asio::awaitable<void> { co_await source().getUserId(); }, [](int) {});
  other.close();
  log::Log::removeAllWriters();

  ASSERT_TRUE(outcome.done);
  ASSERT_TRUE(outcome.failure);
  EXPECT_THROW(std::rethrow_exception(outcome.failure), db::DatabaseBusyFailure);
  EXPECT_GT(outcome.atTick, 1) << "the queue ran while the read waited";
  // The schema check is the first statement of an open. Its wait of many tries names it twice:
  // when it begins and when it gives up.
  bool named = false;
  int lines = 0;
  for (const auto& line : log->lines()) {
    if (line.find("PRAGMA user_version") == std::string::npos) continue;
    ++lines;
    named |= line.find("Still busy") != std::string::npos &&
             line.find("extended code 5)") != std::string::npos;
  }
  EXPECT_TRUE(named) << "no warning names the statement and SQLite's code";
  EXPECT_EQ(lines, 2) << "a line for each try";
  EXPECT_EQ(cache().getUserId(), 5);
}

// While a write waits out another connection's write lock, holding the turn of the connection's
// waiting statements, reads of the open connection answer at once.
TEST_F(BusyReadTest, AReadDoesNotWaitForAWriteThatWaitsForTheWriteLock) {
  busyRetry_.total = 60s;             // the write outlasts the reads, however busy the machine
  EXPECT_EQ(cache().getUserId(), 5);  // the connection is open
  OtherConnection other(databaseFile());
  other.exec("BEGIN IMMEDIATE");
  other.exec("DELETE FROM AppSettingsLocal");
  bool written = false;
  asio::co_spawn(main_.executor(), source().saveUser(sampleUser(8)),
                 [&](std::exception_ptr failure) {
                   EXPECT_FALSE(failure);
                   written = true;
                 });
  ASSERT_TRUE(main_.runUntil([&] { return db().busyTurn()->isLocked(); }, 60s));

  for (const auto& c : readCases()) {
    SCOPED_TRACE(c.name);
    auto outcome = runBeside([&] { return c.read(source()); }, [](int) {});
    EXPECT_FALSE(outcome.failure);
    EXPECT_FALSE(written) << "the read waited for the write";
  }
  other.exec("ROLLBACK");
  ASSERT_TRUE(main_.runUntil([&] { return written; }, 60s));
  EXPECT_EQ(cache().getUserId(), 8);
}

}  // namespace
}  // namespace qor::testing
