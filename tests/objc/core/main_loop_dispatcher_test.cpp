/*
 * Exercises the main-loop dispatcher through a queue the test pumps by hand, so nothing runs until
 * poll or runUntil is called. Steps enter by post, by the asio executor or by a delay, and the
 * tests watch when they run, in what order, and when their captures are released. The dispatcher
 * is one shared instance. Which queue receives a step depends on the Binding in force, so the
 * fixture-based tests rely on the base class having bound its own queue first.
 */
#include "objc/core/main_loop_dispatcher.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "objc/core/objc_core_test_support.h"
#include "qor/api/exceptions/sdk_exception.h"

namespace qor::objc {
namespace {

using namespace std::chrono_literals;

// The base class binds its queue before this reference is initialised, so steps posted through the
// shared instance land in the queue of the current test.
class MainLoopDispatcherTest : public testing::MainLoopTest {
 protected:
  MainLoopDispatcher& dispatcher = MainLoopDispatcher::instance();
};

TEST_F(MainLoopDispatcherTest, StepsRunLaterInPostingOrderNeverInline) {
  std::vector<int> order;
  // Starts true so that a first step that never ran fails the final check as well.
  bool ranInline = true;
  dispatcher.post([&] {
    // The steps for 2 and 3 are already waiting when this one runs, so its nested 4 and 5 join
    // behind them. That gives 1, 2, 3, 4, 5.
    order.push_back(1);
    dispatcher.post([&] { order.push_back(4); });
    asio::post(dispatcher.executor(), [&] { order.push_back(5); });
    // The order holds just the 1 at this point. A nested step run inline would have made it
    // longer.
    ranInline = order.size() > 1;
  });
  dispatcher.post([&] { order.push_back(2); });
  // Outside the queue's turn even a dispatch is posted.
  asio::dispatch(dispatcher.executor(), [&] { order.push_back(3); });
  EXPECT_TRUE(order.empty());
  queue.poll();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_FALSE(ranInline);
}

TEST_F(MainLoopDispatcherTest, APostedStepKeepsWhatItHoldsAliveUntilItHasRun) {
  auto held = std::make_shared<int>(7);
  std::weak_ptr<int> watch = held;
  int seen = 0;
  // The step becomes the sole owner of the integer, so the weak pointer expires exactly when the
  // queue destroys the step after running it.
  dispatcher.post([held = std::move(held), &seen] { seen = *held; });
  EXPECT_FALSE(watch.expired());
  queue.poll();
  EXPECT_EQ(seen, 7);
  EXPECT_TRUE(watch.expired());
}

TEST_F(MainLoopDispatcherTest, TimedStepsRunOnlyLaterAndADisposedOneNever) {
  bool resumed = false;
  bool timedOut = false;
  bool disposedRan = false;
  bool farRan = false;
  dispatcher.resumeAfterDelay(0, [&] { resumed = true; });
  dispatcher.runAfterTimeout(-5, [&] { timedOut = true; });  // a past deadline: due now
  auto disposed = dispatcher.runAfterTimeout(1, [&] { disposedRan = true; });
  // Disposing twice must be harmless, and the step must stay silent although its deadline of 1 ms
  // passes during the wait below.
  disposed.dispose();
  disposed.dispose();
  // Beyond what fits in nanoseconds: saturated, never due, and no overflow on the way.
  dispatcher.resumeAfterDelay(INT64_MAX, [&] { farRan = true; });
  auto far =
      dispatcher.runAfterTimeout(MainLoopDispatcher::kLongestDelayMs + 1, [&] { farRan = true; });
  EXPECT_FALSE(resumed || timedOut);
  // The sentinel is due after 20 ms, later than the 0, -5 and 1 ms steps. Once it has run, a step
  // that is still missing was dropped, not merely late.
  bool sentinel = false;
  dispatcher.runAfterTimeout(20, [&] { sentinel = true; });
  ASSERT_TRUE(runUntil([&] { return sentinel; }));
  EXPECT_TRUE(resumed);
  EXPECT_TRUE(timedOut);
  EXPECT_FALSE(disposedRan);
  EXPECT_FALSE(farRan);
  far.dispose();
}

TEST_F(MainLoopDispatcherTest, DisposingAfterTheStepRanChangesNothing) {
  int runs = 0;
  auto handle = dispatcher.runAfterTimeout(0, [&] { ++runs; });
  ASSERT_TRUE(runUntil([&] { return runs == 1; }));
  handle.dispose();
  handle.dispose();
  queue.poll();
  EXPECT_EQ(runs, 1);
}

// Negative delays become zero, and 1500 ms becomes 1,500,000,000 ns. From kLongest + 1 upwards the
// result stays at kLongest * 1,000,000 ns, so the multiplication cannot overflow.
TEST(MainLoopDispatcherDelay, MillisecondsBecomeNanosecondsAndSaturate) {
  struct Case {
    int64_t ms;
    int64_t expectedNs;
  };
  constexpr int64_t kLongest = MainLoopDispatcher::kLongestDelayMs;
  const Case cases[] = {
      {1'500, 1'500'000'000},
      {0, 0},
      {-1, 0},
      {INT64_MIN, 0},
      {kLongest, kLongest * 1'000'000},
      {kLongest + 1, kLongest * 1'000'000},
      {INT64_MAX, kLongest * 1'000'000},
  };
  for (const auto& c : cases) {
    const std::chrono::nanoseconds ns = MainLoopDispatcher::clampDelay(c.ms);
    EXPECT_EQ(ns.count(), c.expectedNs) << c.ms << " ms";
  }
}

// A failure escaping a step, a timed step or a task's completion handler is stopped, logged by
// its type only, and the queue goes on.
TEST_F(MainLoopDispatcherTest, FailuresEscapingStepsAreStoppedAndLoggedByTypeOnly) {
  bool after = false;
  // The marker text must not reach the log, and the last loop of the test searches for it.
  dispatcher.post([] { throw std::runtime_error("secret-token-1"); });
  dispatcher.post([] { throw 42; });
  dispatcher.resumeAfterDelay(0, [] { ValidationParamsException::EmptyParamsException::raise(); });
  auto failing = []() -> asio::awaitable<void> {
    throw std::invalid_argument("secret-token-2");
    // Never reached, but its presence makes the lambda a coroutine, so the exception is raised
    // when the coroutine runs and not when failing() is called.
    co_return;
  };
  asio::co_spawn(dispatcher.executor(), failing(),
                 [](std::exception_ptr failure) { std::rethrow_exception(failure); });
  dispatcher.runAfterTimeout(0, [&] { after = true; });
  // Waits for both conditions, because the last timed step may run before all four failures have
  // been logged.
  ASSERT_TRUE(runUntil([&] { return after && errors().size() >= 4; }));
  queue.poll();
  const auto lines = errors();
  ASSERT_EQ(lines.size(), 4u);
  const char* types[] = {"std::runtime_error", "int",
                         "qor::ValidationParamsException::EmptyParamsException",
                         "std::invalid_argument"};
  for (const char* type : types) {
    // With four lines in total and one match per type, no failure is logged twice or left out.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [&](const std::string& l) {
                              return l.ends_with(std::string(": ") + type) &&
                                     l.find("main-queue step") != std::string::npos;
                            }),
              1)
        << type;
  }
  for (const auto& line : lines) EXPECT_EQ(line.find("secret"), std::string::npos) << line;
}

// A plain TEST without the fixture, so no binding is in force at first and the dispatcher falls
// back to the process queue.
TEST(MainLoopDispatcherBinding, UnboundStepsGoToTheProcessQueueAndBindingsNest) {
  auto& dispatcher = MainLoopDispatcher::instance();
  runtime::MainQueue& processQueue = dispatcher.mainQueue();
  EXPECT_EQ(&dispatcher.mainQueue(), &processQueue);
  int processRan = 0;
  dispatcher.post([&] { ++processRan; });
  EXPECT_EQ(processQueue.poll(), 1u);
  EXPECT_EQ(processRan, 1);

  // Both queues are declared before the bindings that refer to them, so they are destroyed after
  // them.
  runtime::MainQueue outer;
  runtime::MainQueue inner;
  int outerRan = 0;
  int innerRan = 0;
  MainLoopDispatcher::Binding outerBinding(outer);
  {
    MainLoopDispatcher::Binding innerBinding(inner);
    EXPECT_EQ(&dispatcher.mainQueue(), &inner);
    dispatcher.post([&] { ++innerRan; });
  }
  // The end of the inner binding brings back the outer queue, not the process queue.
  EXPECT_EQ(&dispatcher.mainQueue(), &outer);
  dispatcher.post([&] { ++outerRan; });
  EXPECT_EQ(outer.poll(), 1u);
  // The queue is chosen when a step is posted, so the step posted under the inner binding still
  // waits there after that binding has ended.
  EXPECT_EQ(inner.poll(), 1u);
  EXPECT_EQ(outerRan, 1);
  EXPECT_EQ(innerRan, 1);
}

}  // namespace
}  // namespace qor::objc
