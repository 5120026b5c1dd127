/*
 * Plays both ends of an object stream by hand to pin down its flow control, failure and stop
 * rules. Source keeps the reply handed to start or next, and the test completes it to deliver a
 * value, the end or a failure. The value then reaches the collector, whose own reply must be
 * completed before the source is asked again. Tests therefore wait until the reply they need is
 * non-null, and take it out before completing it so that the next wait sees a new request.
 */
#include "objc/core/object_flow.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "objc/core/flow_watch.h"
#include "objc/core/objc_core_test_support.h"
#include "objc/core/wrap_result.h"
#include "runtime/runtime_test_support.h"

namespace qor::objc {
namespace {

using runtime::testing::isAborted;

// A callback-style source: the test answers the collection's replies by hand.
struct Source {
  // Null while the source has no unanswered request.
  std::shared_ptr<PendingReply> reply;
  std::vector<std::string> log;
  int opened = 0;
  // Empty until stop is called, which keeps "never stopped" apart from "stopped with this
  // failure".
  std::optional<std::exception_ptr> stopped;

  // The handlers capture this, so the Source must stay in place for as long as a collection may
  // use its feed.
  StreamFeed feed() {
    ++opened;
    return StreamFeed{
        .start =
            [this](const std::shared_ptr<PendingReply>& r) {
              log.push_back("start");
              reply = r;
            },
        .next =
            [this](const std::shared_ptr<PendingReply>& r) {
              log.push_back("next");
              reply = r;
            },
        .stop = [this](std::exception_ptr failure) { stopped = failure; },
    };
  }

  // An empty any marks the end of the stream. The reply is cleared before it is completed, so a
  // request that follows can store its own reply without being overwritten.
  void answer(std::any event) {
    std::exchange(reply, nullptr)->complete(Outcome<std::any>::success(std::move(event)));
  }
};

class ObjectFlowTest : public testing::MainLoopTest {
 protected:
  ObjectFlow fed() {
    // The flow gets a function that makes feeds, not a finished feed, so opening is put off until
    // a collection begins.
    return fedFlow([this] { return source.feed(); });
  }

  // Collects `flow` into a collector that keeps each reply for the test to answer.
  void collect(ObjectFlow flow) {
    // The flow moves into the operation and lives as long as it does. The end of the collection,
    // good or bad, arrives in ended.
    wrapResult<void>(
        scope, [this](Outcome<void> o) { ended.emplace(std::move(o)); },
        [this, flow = std::move(flow)] {
          // Keeping the reply without completing it holds the stream at this value. The cast
          // expects an int and throws std::bad_any_cast for other types.
          return collectEach(flow, [this](std::any value, const std::shared_ptr<PendingReply>& r) {
            received.push_back(std::any_cast<int>(value));
            collector = r;
          });
        });
  }

  TaskScope scope;
  Source source;
  std::vector<int> received;
  std::shared_ptr<PendingReply> collector;
  std::optional<Outcome<void>> ended;
};

TEST_F(ObjectFlowTest, AFedStreamPassesValuesOnOneAtATimeUntilItEnds) {
  collect(fed());
  ASSERT_TRUE(runUntil([&] { return source.reply != nullptr; }));
  source.answer(1);
  ASSERT_TRUE(runUntil([&] { return collector != nullptr; }));
  // Runs whatever is already due, so a request made too early would show up in the log.
  queue.poll();
  // The collector has not answered: the source is not asked for more.
  EXPECT_EQ(source.log, (std::vector<std::string>{"start"}));
  // On the collector's side an empty any just means "go on". The same value from the source would
  // end the stream.
  std::exchange(collector, nullptr)->complete(Outcome<std::any>::success(std::any()));
  ASSERT_TRUE(runUntil([&] { return source.reply != nullptr; }));
  source.answer(2);
  ASSERT_TRUE(runUntil([&] { return collector != nullptr; }));
  std::exchange(collector, nullptr)->complete(Outcome<std::any>::success(std::any()));
  ASSERT_TRUE(runUntil([&] { return source.reply != nullptr; }));
  source.answer(std::any());  // the end
  ASSERT_TRUE(runUntil([&] { return ended.has_value(); }));
  EXPECT_TRUE(ended->isSuccess());
  EXPECT_EQ(received, (std::vector<int>{1, 2}));
  // The start request brought 1, the first next brought 2 and the second next brought the end.
  EXPECT_EQ(source.log, (std::vector<std::string>{"start", "next", "next"}));
  EXPECT_FALSE(source.stopped.has_value()) << "a stream that ended is not stopped";
}

TEST_F(ObjectFlowTest, EachCollectionOpensItsOwnFeed) {
  const ObjectFlow flow = fed();
  collect(flow);
  ASSERT_TRUE(runUntil([&] { return source.reply != nullptr; }));
  source.answer(std::any());
  ASSERT_TRUE(runUntil([&] { return ended.has_value(); }));
  // Without the reset, the last wait would be satisfied by the outcome of the first collection.
  ended.reset();
  collect(flow);
  ASSERT_TRUE(runUntil([&] { return source.reply != nullptr; }));
  EXPECT_EQ(source.opened, 2);
  source.answer(std::any());
  ASSERT_TRUE(runUntil([&] { return ended.has_value(); }));
}

TEST_F(ObjectFlowTest, TheSourcesFailureEndsTheCollectionWithTheVeryObject) {
  auto failure = std::make_exception_ptr(std::runtime_error("source failed"));
  collect(fed());
  ASSERT_TRUE(runUntil([&] { return source.reply != nullptr; }));
  std::exchange(source.reply, nullptr)->complete(Outcome<std::any>::failure(failure));
  ASSERT_TRUE(runUntil([&] { return ended.has_value(); }));
  // Equal exception pointers refer to the same exception object, so this also rules out a copy
  // with the same text.
  EXPECT_TRUE(ended->failure() == failure);
  ASSERT_TRUE(source.stopped.has_value());
  EXPECT_TRUE(*source.stopped == failure);
}

TEST_F(ObjectFlowTest, AFailingCollectorEndsTheCollectionAndStopsTheSource) {
  auto failure = std::make_exception_ptr(std::runtime_error("collector failed"));
  collect(fed());
  ASSERT_TRUE(runUntil([&] { return source.reply != nullptr; }));
  source.answer(1);
  ASSERT_TRUE(runUntil([&] { return collector != nullptr; }));
  std::exchange(collector, nullptr)->complete(Outcome<std::any>::failure(failure));
  ASSERT_TRUE(runUntil([&] { return ended.has_value(); }));
  EXPECT_TRUE(ended->failure() == failure);
  // The source did not raise this failure, so stop is how it learns that the collection is over.
  ASSERT_TRUE(source.stopped.has_value());
  EXPECT_TRUE(*source.stopped == failure);
}

TEST_F(ObjectFlowTest, ClosingAWatchStopsTheSourceWithTheCancellation) {
  std::vector<int> watched;
  Closeable closeable = watch<std::any>(
      fed(), [&watched](const std::any& v) { watched.push_back(std::any_cast<int>(v)); });
  ASSERT_TRUE(runUntil([&] { return source.reply != nullptr; }));
  source.answer(7);
  // Answering 7 cleared the reply, so a new one shows that the watcher has handled 7 and that the
  // flow now waits on the source. The close below interrupts that wait.
  ASSERT_TRUE(runUntil([&] { return source.reply != nullptr; }));
  closeable.close();
  ASSERT_TRUE(runUntil([&] { return source.stopped.has_value(); }));
  EXPECT_TRUE(isAborted(*source.stopped));
  EXPECT_EQ(watched, (std::vector<int>{7}));
  EXPECT_TRUE(errors().empty()) << "a closed watch is no failure";
}

TEST_F(ObjectFlowTest, AFailingStreamFailsEveryCollectionBeforeAnyValue) {
  auto failure = std::make_exception_ptr(std::runtime_error("no stream"));
  collect(failingFlow(failure));
  ASSERT_TRUE(runUntil([&] { return ended.has_value(); }));
  EXPECT_TRUE(ended->failure() == failure);
  EXPECT_TRUE(received.empty());
}

TEST_F(ObjectFlowTest, AnSdkStreamIsConvertedValueByValue) {
  auto users = runtime::Flow<User>([](runtime::Emitter<User> emit) -> asio::awaitable<void> {
    User user;
    user.id = 5;
    co_await emit(user);
    user.id = 6;
    co_await emit(user);
  });
  // The conversion runs on each emitted user before collection: id 5 arrives as 50 and id 6 as 60.
  collect(objectFlow<User>(users, [](const User& user) { return std::any(user.id * 10); }));
  // Two values need two replies. After the second, the coroutine simply returns, and that ends the
  // collection with no end event.
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(runUntil([&] { return collector != nullptr; }));
    std::exchange(collector, nullptr)->complete(Outcome<std::any>::success(std::any()));
  }
  ASSERT_TRUE(runUntil([&] { return ended.has_value(); }));
  EXPECT_EQ(received, (std::vector<int>{50, 60}));
}

}  // namespace
}  // namespace qor::objc
