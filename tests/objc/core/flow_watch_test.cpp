/*
 * Exercises watch() from start to end: values reach the handler through the main queue, and a
 * watch ends by close(), by a failing stream or by a failing handler. Most tests build a stream
 * with counting(), collect into a Seen or a vector, run the queue until enough has come, then run
 * extra turns so that a value delivered too many would show. Failures are read back from the
 * logged error lines.
 */
#include "objc/core/flow_watch.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "objc/core/objc_core_test_support.h"
#include "runtime/runtime_test_support.h"

namespace qor::objc {
namespace {

using runtime::Emitter;
using runtime::Flow;

using runtime::testing::yieldTurn;

// Counts 1, 2, 3, ... one value per turn, forever, like a live query that never ends; `upTo`
// ends it, `failAfter` fails it after that many values with a failure carrying a secret.
Flow<std::any> counting(int upTo = 0, int failAfter = 0, bool waitBetween = true) {
  // The coroutine reads the captured limits through the closure, so the closure has to outlive
  // each running collection.
  return Flow<std::any>([=](Emitter<std::any> emit) -> asio::awaitable<void> {
    for (int i = 1; upTo == 0 || i <= upTo; ++i) {
      co_await emit(std::any(i));
      // Comes after the emit, so a `failAfter` of 2 delivers 1 and 2 before failing; 0 never
      // matches, as `i` starts at 1.
      if (i == failAfter) throw std::runtime_error("secret-token-4");
      if (waitBetween) co_await yieldTurn();
    }
  });
}

// What one watch's handler saw.
struct Seen {
  std::vector<int> values;
  bool onMainQueue = true;

  // The handler holds `this` and the queue by reference, so the Seen must stay in place as long as
  // its watch can deliver.
  ValueHandler<std::any> handler(runtime::MainQueue& queue) {
    return [this, &queue](const std::any& v) {
      values.push_back(std::any_cast<int>(v));
      onMainQueue = onMainQueue && queue.isCurrentThread();
    };
  }
};

class FlowWatchTest : public testing::MainLoopTest {
 protected:
  // Lets the queue run a good many more turns.
  void runTurns(int turns) {
    // Each round posts a marker and waits until it has run, so the queue makes progress at least
    // `turns` times.
    for (int i = 0; i < turns; ++i) {
      bool ran = false;
      MainLoopDispatcher::instance().post([&] { ran = true; });
      ASSERT_TRUE(runUntil([&] { return ran; }));
    }
  }
};

TEST_F(FlowWatchTest, DeliversEachValueOnTheMainQueueInALaterTurn) {
  Seen seen;
  auto flow = std::make_unique<Flow<std::any>>(counting(3));
  watch<std::any>(*flow, seen.handler(queue));
  flow.reset();  // whatever made the stream may go; the watch holds it
  // The queue has not run yet, so a value here would mean watch() delivered from inside its own
  // call.
  EXPECT_TRUE(seen.values.empty());
  ASSERT_TRUE(runUntil([&] { return seen.values.size() == 3; }));
  runTurns(5);
  EXPECT_EQ(seen.values, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(seen.onMainQueue);
  EXPECT_TRUE(errors().empty());
}

TEST_F(FlowWatchTest, TwoWatchesAreIndependentAndClosingOneLeavesTheOther) {
  auto flow = counting();
  Seen first;
  Seen second;
  auto closeFirst = watch<std::any>(flow, first.handler(queue));
  // The returned Closeable is dropped, yet values are still expected: letting go of it does not
  // close the watch.
  watch<std::any>(flow, second.handler(queue));
  ASSERT_TRUE(runUntil([&] { return first.values.size() >= 2 && second.values.size() >= 2; }));
  closeFirst.close();
  const auto frozen = first.values;
  const auto secondBefore = second.values.size();
  runTurns(10);
  EXPECT_EQ(first.values, frozen) << "a value arrived after close() returned";
  // A loose bound, as ten turns need not bring exactly ten values; it only shows that the second
  // watch kept going.
  EXPECT_GT(second.values.size(), secondBefore + 3);
  EXPECT_EQ(second.values.front(), 1);
}

// Values the stream emits without waiting in between are the hard case: cancellation alone
// would reach the stream only at its next wait.
TEST_F(FlowWatchTest, CloseFromInsideTheHandlerStopsAtOnce) {
  for (bool waitBetween : {false, true}) {
    SCOPED_TRACE(waitBetween);
    std::vector<int> values;
    // Declared before the watch so that the handler can name it. This relies on no value arriving
    // before watch() returns and the assignment is done.
    std::optional<Closeable> closeable;
    closeable = watch<std::any>(counting(0, 0, waitBetween), [&](const std::any& v) {
      values.push_back(std::any_cast<int>(v));
      if (values.size() == 2) {
        closeable->close();
        // The repeated close must do nothing, even from inside the handler.
        closeable->close();
      }
    });
    runTurns(10);
    EXPECT_EQ(values, (std::vector<int>{1, 2}));
    EXPECT_TRUE(errors().empty()) << ::testing::PrintToString(errors());
  }
}

TEST_F(FlowWatchTest, ClosedBeforeTheFirstValueDeliversNothing) {
  Seen seen;
  auto closeable = watch<std::any>(counting(), seen.handler(queue));
  closeable.close();
  runTurns(5);
  EXPECT_TRUE(seen.values.empty());
}

TEST_F(FlowWatchTest, AFailingStreamEndsItsWatchAndIsLoggedByTypeOnly) {
  Seen seen;
  auto closeable = watch<std::any>(counting(0, 2), seen.handler(queue));
  ASSERT_TRUE(runUntil([&] { return !errors().empty(); }));
  runTurns(5);
  closeable.close();  // after the failure: nothing left to do
  closeable.close();
  EXPECT_EQ(seen.values, (std::vector<int>{1, 2}));
  // Comparing the whole list proves that there is one line only and that the exception's message
  // is not in it.
  EXPECT_EQ(
      errors(),
      (std::vector<std::string>{"A watched stream failed, its watch ended: std::runtime_error"}));
}

TEST_F(FlowWatchTest, AHandlerThatFailsEndsItsWatchAndIsLoggedByTypeOnly) {
  std::vector<int> values;
  watch<std::any>(counting(), [&](const std::any& v) {
    values.push_back(std::any_cast<int>(v));
    if (values.size() == 2) throw std::invalid_argument("secret-token-5");
  });
  runTurns(10);
  // counting() has no end here, so stopping at 2 shows that the throw ended the watch.
  EXPECT_EQ(values, (std::vector<int>{1, 2}));
  EXPECT_EQ(errors(), (std::vector<std::string>{
                          "Stopped a failure raised by a stream watcher: std::invalid_argument"}));
}

// The SDK's two streams, as the surface watches them.
TEST_F(FlowWatchTest, WatchesTheUserAndSubsidiaryStreams) {
  User user{};
  user.id = 42;
  user.name = "jane";
  const std::vector<Subscriber> subsidiaries{{1, "North", "", true}, {2, "South", "", false}};
  std::vector<User> users;
  std::vector<std::vector<Subscriber>> lists;
  watch<User>(
      Flow<User>([user](Emitter<User> emit) -> asio::awaitable<void> { co_await emit(user); }),
      [&](const User& u) { users.push_back(u); });
  watch<std::vector<Subscriber>>(
      Flow<std::vector<Subscriber>>([subsidiaries](Emitter<std::vector<Subscriber>> emit)
                                        -> asio::awaitable<void> { co_await emit(subsidiaries); }),
      [&](const std::vector<Subscriber>& list) { lists.push_back(list); });
  // Each stream emits once and ends; the copies that arrive are then compared whole with the
  // originals.
  ASSERT_TRUE(runUntil([&] { return users.size() == 1 && lists.size() == 1; }));
  EXPECT_EQ(users.front(), user);
  EXPECT_EQ(lists.front(), subsidiaries);
}

}  // namespace
}  // namespace qor::objc
