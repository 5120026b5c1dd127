#pragma once

#include <gtest/gtest.h>

#include <boost/asio.hpp>
#include <chrono>
#include <exception>
#include <functional>

#include "data/core/local/user/user_cache_fixture.h"
#include "qor/runtime/main_queue.h"

namespace qor::testing {

// Counts the main queue's turns while a statement waits: each tick runs in a turn of its own.
struct Ticker {
  int ticks = 0;
  bool stop = false;
  boost::asio::awaitable<void> run(std::function<void(int)> onTick) {
    auto executor = co_await boost::asio::this_coro::executor;
    while (!stop) {
      co_await boost::asio::post(executor, boost::asio::use_awaitable);
      onTick(++ticks);
    }
  }
};

// The operation's outcome, recorded with the tick it ended at.
struct Outcome {
  bool done = false;
  std::exception_ptr failure;
  int atTick = -1;
};

// The user cache with short pauses between tries, its file made with a user (5) in it, and a
// main queue to run its operations beside a ticker.
class BusyCacheTest : public UserCacheTest {
 protected:
  void SetUp() override {
    UserCacheTest::SetUp();
    busyRetry_.pause = std::chrono::milliseconds(1);
    source();
    cache().saveUser(sampleUser(5));  // the file exists, with its schema
  }

  // Starts `operation` on the main queue beside a ticker that calls `onTick` at each turn; runs
  // the queue until the operation ended.
  Outcome runBeside(std::function<boost::asio::awaitable<void>()> operation,
                    std::function<void(int)> onTick) {
    Outcome outcome;
    Ticker ticker;
    boost::asio::co_spawn(main_.executor(), ticker.run(std::move(onTick)), boost::asio::detached);
    boost::asio::co_spawn(main_.executor(), operation(), [&](std::exception_ptr failure) {
      outcome.done = true;
      outcome.failure = failure;
      outcome.atTick = ticker.ticks;
      ticker.stop = true;
    });
    EXPECT_TRUE(main_.runUntil([&] { return outcome.done; }, std::chrono::seconds(60)));
    main_.poll();
    return outcome;
  }

  runtime::MainQueue main_;
};

}  // namespace qor::testing
