/*
 * Checks Flow as a cold stream: its body runs anew for each collection and passes values through
 * an Emitter, and co_await emit resumes only once the collector's coroutine for that value has
 * ended. The tests note values, exception addresses and live registrations in locals captured by
 * reference. They drive the queue with runOn, or with a Job and poll where the stream never ends
 * by itself.
 */
#include "qor/runtime/flow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qor/runtime/conflated_signal.h"
#include "qor/runtime/job.h"
#include "runtime/runtime_test_support.h"

namespace qor::runtime {
namespace {

using testing::Boom;
using testing::isAborted;
using testing::kWatchdog;
using testing::runOn;

// Counts live registrations, like a listener a live query holds while collected.
struct Registration {
  explicit Registration(int& live) : live_(live) { ++live_; }
  ~Registration() { --live_; }
  // A copy would count down at its end without having counted up, so live could read 0 too early.
  Registration(const Registration&) = delete;
  Registration& operator=(const Registration&) = delete;
  int& live_;
};

// The body keeps a reference to runs, so the counter must outlive the flow and its collections;
// upTo is copied. With upTo 3 it emits 1, 2, 3, with 0 nothing.
Flow<int> countingFlow(int& runs, int upTo) {
  return Flow<int>([&runs, upTo](Emitter<int> emit) -> asio::awaitable<void> {
    ++runs;
    for (int i = 1; i <= upTo; ++i) co_await emit(i);
  });
}

// Takes the flow by value so that the coroutine frame owns it; a reference could dangle once the
// caller's expression ends.
asio::awaitable<std::vector<int>> collectAll(Flow<int> flow) {
  std::vector<int> values;
  co_await flow.collect([&values](int v) -> asio::awaitable<void> {
    values.push_back(v);
    co_return;
  });
  co_return values;
}

TEST(Flow, IsColdAndRunsItsBodyAnewForEachCollection) {
  MainQueue queue;
  int runs = 0;
  auto flow = countingFlow(runs, 3);
  auto derived = flow.map([](int v) { return v * 10; }).filter([](const int&) { return true; });
  queue.poll();
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(runOn(queue, collectAll(flow)), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(runOn(queue, collectAll(derived)), (std::vector<int>{10, 20, 30}));
  // One run for flow and one for derived: map and filter start the source body again rather than
  // reuse earlier values.
  EXPECT_EQ(runs, 2);
}

TEST(Flow, CollectWaitsForEachValueAndOutlivesTheFlowObject) {
  MainQueue queue;
  std::vector<std::string> log;
  auto work = [&]() -> asio::awaitable<void> {
    auto flow = std::make_unique<Flow<int>>([&log](Emitter<int> emit) -> asio::awaitable<void> {
      co_await emit(1);
      log.push_back("after 1");
      co_await emit(2);
    });
    auto collecting = flow->collect([&log](int v) -> asio::awaitable<void> {
      // Suspending before the log entry gives a body that did not wait for its collector the
      // chance to log "after 1" first, which the expected order would show.
      co_await testing::yieldTurn();
      log.push_back("got " + std::to_string(v));
    });
    flow.reset();  // the collection keeps the body alive
    co_await std::move(collecting);
  };
  runOn(queue, work());
  EXPECT_EQ(log, (std::vector<std::string>{"got 1", "after 1", "got 2"}));
}

TEST(Flow, FailuresOfBodyAndCollectorComeOutAsTheSameObject) {
  MainQueue queue;
  const void* thrown = nullptr;
  const void* caught = nullptr;
  Flow<int> failing([&thrown](Emitter<int> emit) -> asio::awaitable<void> {
    co_await emit(1);
    throw Boom(&thrown);
  });
  runOn(queue, [&]() -> asio::awaitable<void> {
    try {
      co_await failing.map([](int v) { return v; }).collect([](int) -> asio::awaitable<void> {
        co_return;
      });
    } catch (const Boom& e) {
      caught = &e;
    }
  }());
  ASSERT_NE(thrown, nullptr);
  EXPECT_EQ(caught, thrown);

  int runs = 0;
  // Cleared so that the second half cannot pass on the addresses left by the first.
  thrown = caught = nullptr;
  runOn(queue, [&]() -> asio::awaitable<void> {
    try {
      co_await countingFlow(runs, 3).collect([&](int) -> asio::awaitable<void> {
        throw Boom(&thrown);
        // Never reached, but it makes the lambda a coroutine; without it the throw would leave the
        // call itself, not the awaited collector.
        co_return;
      });
    } catch (const Boom& e) {
      caught = &e;
    }
  }());
  ASSERT_NE(thrown, nullptr);
  EXPECT_EQ(caught, thrown);
}

TEST(Flow, FirstTakesOneValueThenUnwindsTheBodyBeforeReturning) {
  MainQueue queue;
  int live = 0;
  int emitted = 0;
  bool releasedWhenFirstReturned = false;
  Flow<std::string> flow([&](Emitter<std::string> emit) -> asio::awaitable<void> {
    Registration registration(live);
    ++emitted;
    co_await emit("one");
    ++emitted;
    co_await emit("two");
    // Keeps the body from ending by itself, so first() has to end it.
    co_await testing::sleepLong();
  });
  auto value = runOn(queue, [&]() -> asio::awaitable<std::string> {
    auto v = co_await flow.first();
    // Read inside the coroutine, right after first() returns: a check after runOn could not tell
    // whether the body was unwound before or later.
    releasedWhenFirstReturned = live == 0;
    co_return v;
  }());
  EXPECT_EQ(value, "one");
  EXPECT_EQ(emitted, 1);
  EXPECT_TRUE(releasedWhenFirstReturned);
}

TEST(Flow, FirstOfAnEmptyFlowFails) {
  MainQueue queue;
  Flow<int> empty([](Emitter<int>) -> asio::awaitable<void> { co_return; });
  EXPECT_THROW(runOn(queue, empty.first()), EmptyFlowError);
}

TEST(Flow, MapAndFilterTransformInOrder) {
  MainQueue queue;
  int runs = 0;
  // Of 1 to 6 the filter passes 2, 4 and 6, and map then changes the element type from int to
  // string.
  auto flow = countingFlow(runs, 6).filter([](const int& v) { return v % 2 == 0; }).map([](int v) {
    return "#" + std::to_string(v);
  });
  std::vector<std::string> values;
  runOn(queue, flow.collect([&](std::string v) -> asio::awaitable<void> {
    values.push_back(std::move(v));
    co_return;
  }));
  EXPECT_EQ(values, (std::vector<std::string>{"#2", "#4", "#6"}));
  EXPECT_EQ(runOn(queue, flow.first()), "#2");
}

TEST(Flow, CancellingTheCollectingJobUnwindsTheBodyAndReleasesItsRegistration) {
  MainQueue queue;
  int live = 0;
  ConflatedSignal changed;
  std::vector<int> seen;
  Flow<int> liveQuery([&](Emitter<int> emit) -> asio::awaitable<void> {
    Registration registration(live);
    for (int version = 1;; ++version) {
      co_await emit(version);
      // Parks the body with its registration held, so live stays 1 between versions.
      co_await changed.wait();
    }
  });
  std::exception_ptr ended;
  bool done = false;
  auto job = Job::launch(queue.executor(), liveQuery.collect([&](int v) -> asio::awaitable<void> {
    seen.push_back(v);
    co_return;
  }),
                         [&](std::exception_ptr e) {
                           ended = e;
                           done = true;
                         });
  // This poll delivers version 1 and leaves the body waiting; the notify and the next poll deliver
  // version 2.
  queue.poll();
  changed.notify();
  queue.poll();
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
  EXPECT_EQ(live, 1);
  EXPECT_TRUE(job.isActive());

  job.cancel();
  // Cancelling twice must do no more than cancelling once.
  job.cancel();
  ASSERT_TRUE(queue.runUntil([&] { return done; }, kWatchdog));
  // Checked once the end callback has run: by then the body's frame, and the registration in it,
  // must be gone.
  EXPECT_EQ(live, 0);
  EXPECT_TRUE(isAborted(ended));
  EXPECT_FALSE(job.isActive());
}

}  // namespace
}  // namespace qor::runtime
