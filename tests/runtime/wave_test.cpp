/*
 * runWave takes a list of tasks, each a flag and a function that makes a coroutine, starts the
 * flagged ones in order and completes once they have all ended. These tests follow a failure or a
 * cancellation through it: the children are cancelled, may clean up, and only then does the caller
 * see the outcome. runToCompletion is the companion for clean-up that has to wait after a
 * cancellation. Children park in sleepLong, so a poll brings them to a known waiting point before
 * the test cancels.
 */
#include "qor/runtime/wave.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qor/runtime/conflated_signal.h"
#include "qor/runtime/job.h"
#include "runtime/runtime_test_support.h"

namespace qor::runtime {
namespace {

using namespace std::chrono_literals;
using testing::Boom;
using testing::isAborted;
using testing::kWatchdog;
using testing::runOn;

// A real suspension for clean-up code: if a cancellation reached this wait, it would throw and the
// line after it in the caller would not run.
asio::awaitable<void> shortTimer() {
  asio::steady_timer timer(co_await asio::this_coro::executor, 1ms);
  co_await timer.async_wait(asio::use_awaitable);
}

TEST(Wave, ChildrenStartInListedOrderAndSkippedOnesCompleteAtOnce) {
  MainQueue queue;
  std::vector<std::string> log;
  auto child = [&log](std::string name) {
    // A coroutine lambda reads its captures through its closure object, so name is copied into the
    // closure, which has to live as long as the coroutine does.
    return [&log, name]() -> asio::awaitable<void> {
      log.push_back(name + " start");
      co_await testing::yieldTurn();
      log.push_back(name + " end");
    };
  };
  std::vector<WaveTask> tasks;
  tasks.push_back({true, child("profile")});
  tasks.push_back({false, child("skipped")});
  tasks.push_back({true, child("permissions")});
  tasks.push_back({true, child("features")});
  runOn(queue, runWave(std::move(tasks)));
  ASSERT_EQ(log.size(), 6u);
  // Each child logs its start and then gives up its turn, so all three starts come before any end.
  // Three children with two entries each make the 6; the order of the ends is left open.
  EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 3),
            (std::vector<std::string>{"profile start", "permissions start", "features start"}));

  // A wave of skipped loads only completes too.
  std::vector<WaveTask> none;
  none.push_back({false, child("never")});
  runOn(queue, runWave(std::move(none)));
  EXPECT_EQ(log.size(), 6u);
}

TEST(Wave, FirstFailureCancelsSiblingsAndIsRethrownAfterAllHaveEnded) {
  MainQueue queue;
  const void* thrown = nullptr;
  const void* caught = nullptr;
  bool siblingSawCancel = false;
  bool siblingCleanedUp = false;
  bool cleanedUpBeforeRethrow = false;

  std::vector<WaveTask> tasks;
  tasks.push_back({true, [&]() -> asio::awaitable<void> {
                     // co_await is not allowed inside a catch block, so the failure is saved here
                     // and the clean-up runs after the handler.
                     std::exception_ptr failure;
                     try {
                       co_await testing::sleepLong();
                     } catch (const boost::system::system_error&) {
                       siblingSawCancel = true;
                       failure = std::current_exception();
                     }
                     // The coroutine's cancellation state still says cancelled; without this reset
                     // the next co_await would throw at once and the clean-up would not start.
                     co_await asio::this_coro::reset_cancellation_state();
                     co_await runToCompletion([&]() -> asio::awaitable<void> {
                       co_await shortTimer();
                       siblingCleanedUp = true;
                     });
                     // Rethrown after the clean-up, so this child still ends as cancelled. The
                     // caller must nevertheless get the sibling's Boom, which came first.
                     if (failure) std::rethrow_exception(failure);
                   }});
  tasks.push_back({true, [&]() -> asio::awaitable<void> {
                     // Gives up one turn so that the sibling is already asleep when the failure
                     // strikes.
                     co_await testing::yieldTurn();
                     throw Boom(&thrown);
                   }});
  // The closure is a temporary, but it lives to the end of this full expression, and runOn drives
  // the coroutine within that time.
  runOn(queue, [&]() -> asio::awaitable<void> {
    try {
      co_await runWave(std::move(tasks));
    } catch (const Boom& e) {
      caught = &e;
      // Sampled at the moment of the catch. Reading siblingCleanedUp after runOn could not tell a
      // clean-up that finished before the rethrow from one that finished later.
      cleanedUpBeforeRethrow = siblingCleanedUp;
    }
  }());
  ASSERT_NE(thrown, nullptr);
  EXPECT_EQ(caught, thrown);
  EXPECT_TRUE(siblingSawCancel);
  EXPECT_TRUE(cleanedUpBeforeRethrow);
}

TEST(Wave, CancellingTheCallerCancelsEveryChild) {
  MainQueue queue;
  int cancelledChildren = 0;
  auto child = [&]() -> asio::awaitable<void> {
    try {
      co_await testing::sleepLong();
    } catch (const boost::system::system_error&) {
      ++cancelledChildren;
      throw;
    }
  };
  // Both tasks hold copies of one closure that refer to the same counter, so two cancelled
  // children give 2.
  std::vector<WaveTask> tasks{{true, child}, {true, child}};
  std::exception_ptr ended;
  bool done = false;
  auto job = Job::launch(queue.executor(), runWave(std::move(tasks)), [&](std::exception_ptr e) {
    ended = e;
    done = true;
  });
  // Lets both children reach their sleep. A job cancelled before its first turn would never start
  // them, and the count would stay 0.
  queue.poll();
  job.cancel();
  ASSERT_TRUE(queue.runUntil([&] { return done; }, kWatchdog));
  EXPECT_EQ(cancelledChildren, 2);
  EXPECT_TRUE(isAborted(ended));
}

TEST(Wave, ACancelledCallerEndsWithTheCancellationEvenWhenChildrenSwallowIt) {
  MainQueue queue;
  int swallowed = 0;
  auto child = [&]() -> asio::awaitable<void> {
    try {
      co_await testing::sleepLong();
    } catch (const boost::system::system_error&) {
      // Returning normally hides the cancellation from the wave, so it cannot learn of it from its
      // children's results.
      ++swallowed;
    }
  };
  bool ranAfterWave = false;
  auto caller = [&]() -> asio::awaitable<void> {
    co_await runWave({{true, child}, {true, child}});
    // Must not be reached: the abort has to be thrown out of the co_await above, or a cancelled
    // caller would carry on as if its loads had succeeded.
    ranAfterWave = true;
  };
  std::exception_ptr ended;
  bool done = false;
  auto job = Job::launch(queue.executor(), caller(), [&](std::exception_ptr e) {
    ended = e;
    done = true;
  });
  queue.poll();
  job.cancel();
  ASSERT_TRUE(queue.runUntil([&] { return done; }, kWatchdog));
  EXPECT_EQ(swallowed, 2);
  EXPECT_FALSE(ranAfterWave);
  EXPECT_TRUE(isAborted(ended));
}

TEST(Wave, RunToCompletionRunsAnAwaitingCleanUpAfterTheCallerWasCancelled) {
  MainQueue queue;
  std::vector<std::string> log;
  bool reported = false;
  // The wipe waits on a signal the test gives, so no timer can end it early under load.
  ConflatedSignal wipeMayFinish;
  auto wipe = [&]() -> asio::awaitable<void> {
    log.push_back("wipe start");
    co_await wipeMayFinish.wait();
    co_await testing::yieldTurn();
    log.push_back("wipe end");
  };
  auto load = [&]() -> asio::awaitable<void> {
    std::exception_ptr failure;
    try {
      co_await testing::sleepLong();
    } catch (...) {
      failure = std::current_exception();
    }
    // Clears the cancellation already received, but the fresh state accepts terminal cancellation
    // again. It is runToCompletion, not this reset, that shields the wipe from the second one.
    co_await asio::this_coro::reset_cancellation_state();
    co_await runToCompletion(wipe);
    log.push_back("after wipe");
    // The abort saved from the sleep ends the coroutine, so the finished clean-up does not turn a
    // cancelled load into a success.
    std::rethrow_exception(failure);
  };
  // A bare signal lets the test cancel the same coroutine twice. It must outlive the coroutine
  // whose handler is bound to its slot.
  asio::cancellation_signal cancel;
  std::exception_ptr ended;
  asio::co_spawn(queue.executor(), load(),
                 asio::bind_cancellation_slot(cancel.slot(), [&](std::exception_ptr e) {
                   ended = e;
                   reported = true;
                 }));
  queue.poll();
  // Terminal is the kind of cancellation that a coroutine started by co_spawn accepts by default.
  cancel.emit(asio::cancellation_type::terminal);
  queue.poll();
  ASSERT_EQ(log, (std::vector<std::string>{"wipe start"}));
  // A second cancellation while the wipe waits on its timer must not cut it short.
  cancel.emit(asio::cancellation_type::terminal);
  queue.poll();
  // An unchanged log shows that the wipe is still waiting and that load has not moved past it.
  ASSERT_EQ(log, (std::vector<std::string>{"wipe start"}));
  // Only now can the wipe go on. It then gives up one more turn before its end, so the shield is
  // also tested across a second suspension.
  wipeMayFinish.notify();
  ASSERT_TRUE(queue.runUntil([&] { return reported; }, kWatchdog));
  EXPECT_EQ(log, (std::vector<std::string>{"wipe start", "wipe end", "after wipe"}));
  EXPECT_TRUE(isAborted(ended));
}

}  // namespace
}  // namespace qor::runtime
