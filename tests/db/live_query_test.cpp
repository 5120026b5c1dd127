/*
 * Checks selects collected as flows: a collection receives the query once at the start and again
 * after a commit that touches its table, and runs the select itself through `executeAsList` or
 * `executeAsOne`. The tests drive the collections by pumping a main queue with `runUntil` or
 * `poll`, then look at what was seen. The registry's snapshot shows whether an ended collection
 * still listens.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "db/db_fixture.h"
#include "qor/db/query_flow.h"
#include "qor/runtime/job.h"
#include "qor/runtime/main_queue.h"

namespace qor::db::testing {
namespace {

namespace asio = boost::asio;
using namespace std::chrono_literals;

using LiveQueryTest = DbTest;

TEST_F(LiveQueryTest, RerunsOncePerCommitNeverOnRollbackAndStopsWhenCancelled) {
  runtime::MainQueue main;
  auto& users = db().userQueries();
  auto query = users.getUserId();
  std::vector<std::vector<int32_t>> seen;
  auto job = runtime::Job::launch(
      main.executor(),
      asFlow(query).collect([&seen](std::shared_ptr<Query<int32_t>> q) -> asio::awaitable<void> {
        seen.push_back(q->executeAsList());
        co_return;
      }));

  ASSERT_TRUE(main.runUntil([&] { return seen.size() == 1; }, 10s));
  EXPECT_TRUE(seen[0].empty());

  users.transaction([&] {
    users.deleteUser();
    users.insertUser(sampleUser(5));
    users.insertUser(sampleUser(8));
  });
  ASSERT_TRUE(main.runUntil([&] { return seen.size() == 2; }, 10s));
  // A second run left in the queue would happen here, so a size that stays at 2 shows that three
  // writes made one run.
  main.poll();
  EXPECT_EQ(seen.size(), 2u) << "one run for the whole commit";
  EXPECT_EQ(seen[1], (std::vector<int32_t>{5, 8}));

  // Neither this rollback nor the commit on another table after it may add a run.
  EXPECT_THROW(users.transaction([&] {
    users.deleteUser();
    throw std::runtime_error("undo");
  }),
               std::runtime_error);
  db().accountQueries().insertAccount({1, true});  // another table
  main.poll();
  EXPECT_EQ(seen.size(), 2u);

  job.cancel();
  ASSERT_TRUE(main.runUntil([&] { return !job.isActive(); }, 10s));
  // The select is registered only while something listens to it, so an empty snapshot means the
  // cancelled job took its listener along.
  EXPECT_TRUE(query->info().registry->snapshot()->empty());
  users.deleteUser();
  main.poll();
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(LiveQueryTest, FirstValueUnregistersTheSelect) {
  runtime::MainQueue main;
  db().accountQueries().insertAccount({4, true});
  auto query = db().accountQueries().getAccount();
  std::optional<AccountLocal> account;
  // Flow and target are parameters, not captures: parameters are kept in the coroutine's frame,
  // while captures would go with the temporary lambda at the end of this statement, before the
  // body has finished.
  runtime::Job::launch(main.executor(), [](auto flow, auto& out) -> asio::awaitable<void> {
    out = (co_await flow.first())->executeAsOne();
  }(asFlow(query), account));
  ASSERT_TRUE(main.runUntil([&] { return account.has_value(); }, 10s));
  EXPECT_EQ(*account, (AccountLocal{4, true}));
  EXPECT_TRUE(query->info().registry->snapshot()->empty());
}

// A collection waiting for changes when its queue ends goes with the queue: it stops listening
// and frees what it holds, and later commits reach no one.
TEST_F(LiveQueryTest, ACollectionWaitingWhenItsQueueEndsGoesWithIt) {
  auto query = db().accountQueries().getAccount();
  // The collecting lambda holds a second owner, so a use count back at 1 proves that the lambda
  // was destroyed.
  auto alive = std::make_shared<int>(0);
  int runs = 0;
  {
    runtime::MainQueue main;
    runtime::Job::launch(main.executor(),
                         asFlow(query).collect([alive, &runs](auto) -> asio::awaitable<void> {
                           ++runs;
                           co_return;
                         }));
    ASSERT_TRUE(main.runUntil([&] { return runs == 1; }, 10s));
  }
  EXPECT_EQ(alive.use_count(), 1) << "the collection's frame went with its queue";
  EXPECT_TRUE(query->info().registry->snapshot()->empty());
  db().accountQueries().insertAccount({2, true});
  EXPECT_EQ(runs, 1);
}

// Commits on another thread keep telling selects while collections come and go.
TEST_F(LiveQueryTest, NotificationsRacingTheEndOfCollectionsAreHarmless) {
  runtime::MainQueue main;
  auto& accounts = db().accountQueries();
  accounts.insertAccount({1, true});
  std::atomic<bool> stop{false};
  std::thread writer([&] {
    // Each write reuses id 1, because the reads below use `executeAsOne` and fail unless the table
    // holds exactly one row.
    for (int32_t i = 0; !stop; ++i) accounts.insertAccount({1, i % 2 == 0});
  });
  int collected = 0;
  for (int round = 0; round < 50; ++round) {
    bool done = false;
    runtime::Job::launch(main.executor(), [](auto flow, bool& out) -> asio::awaitable<void> {
      (co_await flow.first())->executeAsOne();
      out = true;
    }(asFlow(accounts.getAccount()), done));
    ASSERT_TRUE(main.runUntil([&] { return done; }, 10s));
    ++collected;
  }
  stop = true;
  // Joined before the last poll, so whatever the writer's commits left in the queue runs while the
  // queue and the database still exist.
  writer.join();
  main.poll();
  EXPECT_EQ(collected, 50);
}

}  // namespace
}  // namespace qor::db::testing
