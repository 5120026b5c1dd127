/*
 * Reads a table on the background executor while the test thread writes through the same queries
 * object, and checks that each read finds committed rows only. A read's result comes back through
 * a future, so a test can start it at a chosen point and collect it after the transaction it
 * overlaps has ended.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <stdexcept>
#include <string>
#include <vector>

#include "db/db_fixture.h"
#include "qor/runtime/background_worker.h"

namespace qor::db::testing {
namespace {

using namespace std::chrono_literals;

using WorkerReadTest = DbTest;

// Returns at once, so the task shares ownership of the promise. The queries object is held by
// reference and has to live until the future is ready.
std::future<std::vector<SubscriberLocal>> readOnWorker(SubsidiariesQueries& queries) {
  auto promise = std::make_shared<std::promise<std::vector<SubscriberLocal>>>();
  auto result = promise->get_future();
  boost::asio::post(runtime::backgroundExecutor(), [&queries, promise] {
    try {
      promise->set_value(queries.selectAll()->executeAsList());
    } catch (...) {
      // A failed read is rethrown by get() in the test instead of escaping into the worker's
      // thread.
      promise->set_exception(std::current_exception());
    }
  });
  return result;
}

TEST_F(WorkerReadTest, WorkerNeverSeesRowsOfAnOpenTransaction) {
  auto& subsidiaries = db().subsidiariesQueries();
  subsidiaries.insert({1, "kept", "", true});

  std::future<std::vector<SubscriberLocal>> during;
  EXPECT_THROW(subsidiaries.transaction([&] {
    subsidiaries.removeOldCurrent(2);
    subsidiaries.insert({2, "uncommitted", "", true});
    // The future is collected after the rollback: a read held back by the open transaction could
    // never finish in here, so an unlimited wait would hang.
    during = readOnWorker(subsidiaries);
    // Give a faulty read the chance to finish inside the transaction.
    during.wait_for(200ms);
    throw std::runtime_error("roll back");
  }),
               std::runtime_error);
  EXPECT_EQ(during.get(), (std::vector<SubscriberLocal>{{1, "kept", "", true}}));

  subsidiaries.transaction([&] { subsidiaries.insert({2, "committed", "", false}); });
  EXPECT_EQ(readOnWorker(subsidiaries).get().size(), 2u);
}

// The driver's lock is the connection's only one (SQLite's own is off): reads on the worker
// while the main thread rewrites the table each find a whole committed generation, and none fails.
TEST_F(WorkerReadTest, WorkerReadsDuringWritesEachSeeOneWholeGeneration) {
  constexpr int kGenerations = 200;
  auto& subsidiaries = db().subsidiariesQueries();
  auto writeGeneration = [&](int generation) {
    subsidiaries.transaction([&] {
      subsidiaries.deleteAll();
      for (int id = 1; id <= 3; ++id) {
        subsidiaries.insert({id, "generation " + std::to_string(generation), "", id == 1});
      }
    });
  };
  // Written before the first read starts, so even the earliest one finds three rows.
  writeGeneration(0);

  std::vector<std::future<std::vector<SubscriberLocal>>> reads;
  for (int generation = 1; generation <= kGenerations; ++generation) {
    reads.push_back(readOnWorker(subsidiaries));
    writeGeneration(generation);
  }
  for (auto& read : reads) {
    // A read between the delete and the last insert would give fewer than three rows, and a mix of
    // two generations would give differing names.
    const auto rows = read.get();
    ASSERT_EQ(rows.size(), 3u);
    for (const auto& row : rows) EXPECT_EQ(row.name, rows.front().name);
  }
}

}  // namespace
}  // namespace qor::db::testing
