// A write that meets another connection's lock (another process writing the same file) waits on
// timers of the main queue, which runs other work meanwhile, and either goes through once the
// lock is released or fails after the whole wait with the busy failure (which the domain maps as
// a storage failure).
#include <gtest/gtest.h>

#include <boost/asio.hpp>
#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/core/local/user/busy_cache_fixture.h"
#include "data/core/local/user/other_connection.h"
#include "qor/db/db_failures.h"
#include "qor/runtime/main_queue.h"

namespace qor::testing {
namespace {

namespace asio = boost::asio;
using namespace std::chrono_literals;

class BusyWriteTest : public BusyCacheTest {};

// Every kind of write of the cache: a single statement, a transaction, the child migration.
struct WriteCase {
  const char* name;
  std::function<asio::awaitable<void>(UserLocalDataSourceImpl&)> write;
  std::function<void(UserLocalCache&)> expectWritten;
};

std::vector<WriteCase> writeCases() {
  return {
      {"SaveUser", [](UserLocalDataSourceImpl& s) { return s.saveUser(sampleUser(8)); },
       [](UserLocalCache& c) { EXPECT_EQ(c.getUserId(), 8); }},
      {"DeleteUser", [](UserLocalDataSourceImpl& s) { return s.deleteUser(); },
       [](UserLocalCache& c) { EXPECT_THROW(c.getUserId(), db::ResultSetFailure); }},
      {"ClearAllTables", [](UserLocalDataSourceImpl& s) { return s.clearAllTables(); },
       [](UserLocalCache& c) { EXPECT_THROW(c.getUserId(), db::ResultSetFailure); }},
      {"MigrationChildDataToAccount",
       [](UserLocalDataSourceImpl& s) -> asio::awaitable<void> {
         co_await s.saveChildUserProfile(sampleUser(110));
         co_await s.saveChildUserFeatures(FeaturesData{});
         co_await s.saveChildUserPermissions(UserPermissionsData{});
         co_await s.setChildProfileDashboardId(12);  // its settings change is made again
         co_await s.migrationChildDataToAccount();
       },
       [](UserLocalCache& c) {
         EXPECT_EQ(c.getUserId(), 110);
         EXPECT_EQ(c.getDashboardId(), 12);
       }},
  };
}

TEST_F(BusyWriteTest, AWriteWaitsOffTheQueueUntilTheOtherConnectionLetsGo) {
  for (const auto& c : writeCases()) {
    SCOPED_TRACE(c.name);
    cache().saveUser(sampleUser(5));
    OtherConnection other(databaseFile());
    other.exec("BEGIN IMMEDIATE");
    other.exec("DELETE FROM AppSettingsLocal");
    constexpr int kReleaseAt = 20;
    int releasedAt = -1;
    auto outcome = runBeside([&] { return c.write(source()); },
                             [&](int tick) {
                               if (tick == kReleaseAt) {
                                 other.exec("COMMIT");
                                 releasedAt = tick;
                               }
                             });
    ASSERT_TRUE(outcome.done);
    EXPECT_FALSE(outcome.failure);
    // The queue ran other work while the write waited, and the write went through only after
    // the lock was released.
    EXPECT_EQ(releasedAt, kReleaseAt);
    EXPECT_GE(outcome.atTick, kReleaseAt);
    c.expectWritten(cache());
  }
}

// The writes of a profile wave, side by side: while the lock is held only the first tries,
// the others wait for their turn without touching the database.
TEST_F(BusyWriteTest, WritesWaitingForTheLockTryOneAtATimeAndAllGoThrough) {
  OtherConnection other(databaseFile());
  other.exec("BEGIN IMMEDIATE");
  other.exec("DELETE FROM AppSettingsLocal");
  int ended = 0;
  std::vector<std::exception_ptr> failures;
  const auto spawn = [&](asio::awaitable<void> write) {
    asio::co_spawn(main_.executor(), std::move(write), [&](std::exception_ptr failure) {
      ++ended;
      if (failure) failures.push_back(failure);
    });
  };
  spawn(source().savePermissions(UserPermissionsData{}));
  spawn(source().saveAccount(AccountData{8, true}));
  spawn(source().saveUser(sampleUser(8)));
  ASSERT_TRUE(main_.runUntil([&] { return permissions_->transactions >= 10; }, 60s));
  EXPECT_EQ(accounts_->transactions, 0);

  other.exec("COMMIT");
  ASSERT_TRUE(main_.runUntil([&] { return ended == 3; }, 60s));
  EXPECT_TRUE(failures.empty());
  EXPECT_EQ(accounts_->transactions, 1);
  EXPECT_EQ(cache().getUserId(), 8);
  EXPECT_EQ(cache().findAccount(), (AccountData{8, true}));
}

TEST_F(BusyWriteTest, AWriteStillBlockedAfterTheWholeWaitFailsAsAStorageFailure) {
  busyRetry_.total = 300ms;
  source_.reset();  // made again with the shorter wait
  OtherConnection other(databaseFile());
  other.exec("BEGIN IMMEDIATE");
  other.exec("DELETE FROM AppSettingsLocal");
  auto outcome = runBeside([&] { return source().saveUser(sampleUser(8)); }, [](int) {});
  other.exec("ROLLBACK");

  ASSERT_TRUE(outcome.done);
  ASSERT_TRUE(outcome.failure);
  EXPECT_THROW(std::rethrow_exception(outcome.failure), db::DatabaseBusyFailure);
  EXPECT_GT(outcome.atTick, 1) << "the queue ran while the write waited";
  EXPECT_EQ(cache().getUserId(), 5) << "nothing was written";
}

}  // namespace
}  // namespace qor::testing
