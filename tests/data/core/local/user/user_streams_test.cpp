/*
 * Follows the cache's streams while the tables under them change. A stream's values arrive through
 * a MainQueue that the test itself must drive: poll() checks that nothing came, and runUntil()
 * waits up to ten seconds for an expected count. Tests wait after a write before making the next,
 * which ties each emission to one write. The last test also records the threads, with rows read on
 * the background worker and lists handed over on the main queue.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <exception>
#include <memory>
#include <vector>

#include "data/core/local/user/user_cache_fixture.h"
#include "qor/db/db_failures.h"
#include "qor/runtime/background_worker.h"
#include "qor/runtime/job.h"
#include "qor/runtime/main_queue.h"
#include "runtime/flow_collector.h"

namespace qor::testing {
namespace {

using namespace std::chrono_literals;
using runtime::Job;
using runtime::MainQueue;
using runtime::testing::Collector;

// An empty table gives this stream no value and no failure, both before the first save and after
// the delete, and the stream stays open throughout.
TEST_F(UserCacheTest, UserStreamIsSilentUntilAProfileExistsThenFollowsEachSave) {
  MainQueue main;
  Collector<UserData> users(main, cache().subscribeUser());
  main.poll();
  EXPECT_TRUE(users.values.empty());
  EXPECT_FALSE(users.ended);

  cache().saveUser(sampleUser(5));
  ASSERT_TRUE(main.runUntil([&] { return users.values.size() == 1; }, 10s));
  cache().saveUser(sampleUser(8));
  ASSERT_TRUE(main.runUntil([&] { return users.values.size() == 2; }, 10s));
  EXPECT_EQ(users.values[0], sampleUser(5));
  EXPECT_EQ(users.values[1], sampleUser(8)) << "one commit, one emission, never an empty table";

  cache().deleteUser();
  main.poll();
  EXPECT_EQ(users.values.size(), 2u);
  EXPECT_FALSE(users.ended);
}

// Unlike the user stream, this one ends with a failure on an empty table. It would therefore also
// end if it ever saw the gap between the delete and the insert of a save, which the check of
// `ended` rules out.
TEST_F(UserCacheTest, AccountStreamFailsOnAnEmptyTableAndFollowsSaves) {
  MainQueue main;
  {
    Collector<AccountData> empty(main, cache().subscribeAccount());
    ASSERT_TRUE(main.runUntil([&] { return empty.ended; }, 10s));
    ASSERT_TRUE(empty.failure);
    EXPECT_THROW(std::rethrow_exception(empty.failure), db::ResultSetFailure);
  }

  // The row has to exist before the second collector subscribes, or that stream would fail like
  // the first.
  cache().saveAccount({5, false});
  Collector<AccountData> accounts(main, cache().subscribeAccount());
  ASSERT_TRUE(main.runUntil([&] { return accounts.values.size() == 1; }, 10s));
  cache().saveAccount({8, true});  // delete and insert, told after one commit
  ASSERT_TRUE(main.runUntil([&] { return accounts.values.size() == 2; }, 10s));
  EXPECT_FALSE(accounts.ended);
  EXPECT_EQ(accounts.values, (std::vector<AccountData>{{5, false}, {8, true}}));
}

// The subsidiaries select over the real one, noting on which thread its rows are read.
class ThreadNotingSubsidiaries final : public OverRealQueries<db::SubsidiariesQueries> {
 public:
  using db::SubsidiariesQueries::selectAll;
  using OverRealQueries::OverRealQueries;
  std::shared_ptr<db::Query<db::SubscriberLocal>> selectAll() override {
    // The mapping runs once for each row as it is read, so the counters count rows, not queries,
    // and an empty result adds nothing.
    return real_.selectAll()->map([this](db::SubscriberLocal row) {
      (runtime::isBackgroundThread() ? onWorker : offWorker)++;
      return row;
    });
  }
  void insert(const db::SubscriberLocal& row) override { real_.insert(row); }
  void deleteAll() override { real_.deleteAll(); }
  void setCurrent(bool isCurrent, int32_t id) override { real_.setCurrent(isCurrent, id); }
  void removeOldCurrent(int32_t id) override { real_.removeOldCurrent(id); }

  // Atomic because the worker increments them while the test thread reads them.
  std::atomic<int> onWorker{0};
  std::atomic<int> offWorker{0};
};

TEST_F(UserCacheTest, SubsidiariesStreamQueriesOnTheWorkerAndDeliversOnTheCollector) {
  auto noting = std::make_shared<ThreadNotingSubsidiaries>(db().subsidiariesQueries());
  // A separate cache over the fixture's database, with the noting select in place of the plain
  // one. Writes go through the same object to the real statements.
  UserLocalCache store(settings_, share(db().userQueries()), share(db().accountQueries()),
                       share(db().userPermissionsQueries()), share(db().featuresQueries()), {},
                       share(db().appSettingsQueries()), {}, {}, {}, noting, {}, {}, staging_);
  MainQueue main;
  std::vector<bool> deliveredOnMain;
  std::vector<std::vector<SubscriberData>> lists;
  // The collecting lambda refers to local variables, so the job must have finished before they go
  // out of scope.
  auto job = Job::launch(
      main.executor(),
      store.subscribeSubsidiaries().collect(
          [&](std::vector<SubscriberData> list) -> asio::awaitable<void> {
            deliveredOnMain.push_back(main.isCurrentThread() && !runtime::isBackgroundThread());
            lists.push_back(std::move(list));
            co_return;
          }));
  ASSERT_TRUE(main.runUntil([&] { return lists.size() == 1; }, 10s));
  EXPECT_TRUE(lists[0].empty());

  store.saveSubsidiaries({{3, "c", "", false}, {1, "a", "", true}, {2, "b", "", false}});
  ASSERT_TRUE(main.runUntil([&] { return lists.size() == 2; }, 10s));
  EXPECT_EQ(lists[1], (std::vector<SubscriberData>{
                          {1, "a", "", true}, {2, "b", "", false}, {3, "c", "", false}}));

  // The mark moves from 1 to 3 in a single emission. A list sent between the two updates would
  // take the place of the empty one expected at lists[3].
  store.setCurrentSubscriber(3);
  ASSERT_TRUE(main.runUntil([&] { return lists.size() == 3; }, 10s));
  EXPECT_EQ(lists[2], (std::vector<SubscriberData>{
                          {1, "a", "", false}, {2, "b", "", false}, {3, "c", "", true}}));

  store.clearSubsidiaries();
  ASSERT_TRUE(main.runUntil([&] { return lists.size() == 4; }, 10s));
  EXPECT_TRUE(lists[3].empty());

  // The four lists held 0, 3, 3 and 0 rows, which makes six rows read, all of them on the worker.
  EXPECT_EQ(noting->onWorker.load(), 6);
  EXPECT_EQ(noting->offWorker.load(), 0);
  EXPECT_EQ(deliveredOnMain, (std::vector<bool>{true, true, true, true}));
  // Cancelling alone is not enough: the queue has to run until the job has really ended.
  job.cancel();
  ASSERT_TRUE(main.runUntil([&] { return !job.isActive(); }, 10s));
}

}  // namespace
}  // namespace qor::testing
