// Writes of one connection that meet another connection's lock take turns: one retries while the
// others wait without trying, each ends at its own deadline or at a cancellation, and the turn
// then passes on. The "lock" here is a flag the writes' work checks, so tries can be counted.
#include <gtest/gtest.h>

#include <boost/asio.hpp>
#include <boost/system/system_error.hpp>
#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "qor/db/busy_retry.h"
#include "qor/runtime/async_mutex.h"
#include "qor/runtime/main_queue.h"

namespace qor::db {
namespace {

namespace asio = boost::asio;
using namespace std::chrono_literals;

constexpr auto kTurnWatchdog = std::chrono::seconds(30);

struct Write {
  int tries = 0;
  bool done = false;
  std::exception_ptr failure;
  asio::cancellation_signal cancel;
};

bool isBusy(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const DatabaseBusyFailure&) {
    return true;
  } catch (...) {
    return false;
  }
}

bool isAborted(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const boost::system::system_error& e) {
    return e.code() == asio::error::operation_aborted;
  } catch (...) {
    return false;
  }
}

class BusyTurnTest : public ::testing::Test {
 protected:
  // Starts a write whose every try fails as busy while `locked_` is set.
  std::shared_ptr<Write> start(std::chrono::milliseconds total = 60s) {
    auto write = std::make_shared<Write>();
    auto work = [this, write] {
      ++write->tries;
      if (locked_) throw DatabaseBusyFailure("database is locked", 5);
    };
    asio::co_spawn(
        main_.executor(), retryWhileBusy(work, turn_, BusyRetry{total, 1ms}),
        asio::bind_cancellation_slot(write->cancel.slot(), [write](std::exception_ptr failure) {
          write->done = true;
          write->failure = failure;
        }));
    return write;
  }

  bool runUntil(const std::function<bool()>& done) { return main_.runUntil(done, kTurnWatchdog); }

  // Runs until `write` tried twice more: it is (still, or now) the one retrying.
  void expectRetrying(Write& write) {
    const int before = write.tries;
    ASSERT_TRUE(runUntil([&] { return write.tries >= before + 2 || write.done; }));
    EXPECT_FALSE(write.done);
  }

  // Declared first: it outlives the queue and the writes the queue's end destroys.
  runtime::AsyncMutex turn_;
  runtime::MainQueue main_;
  bool locked_ = true;
};

TEST_F(BusyTurnTest, WritesWaitingForTheLockTryOneAtATimeAndAllGoThroughOnceItGoes) {
  auto first = start();
  auto second = start();
  ASSERT_TRUE(runUntil([&] { return first->tries >= 5; }));
  auto late = start();  // arrives while a retry is under way
  ASSERT_TRUE(runUntil([&] { return first->tries >= 15; }));
  EXPECT_EQ(second->tries, 0);
  EXPECT_EQ(late->tries, 0);

  locked_ = false;
  ASSERT_TRUE(runUntil([&] { return first->done && second->done && late->done; }));
  for (const auto& write : {first, second, late}) EXPECT_FALSE(write->failure);
  EXPECT_EQ(second->tries, 1);
  EXPECT_EQ(late->tries, 1);
}

TEST_F(BusyTurnTest, EachWriteEndsAsBusyAtItsOwnDeadlineAndTheTurnPassesOn) {
  struct Case {
    const char* name;
    bool holderEnds;  // else the waiter's deadline comes first
  };
  for (const Case& c :
       {Case{"the waiting write's deadline", false}, Case{"the retrying write's deadline", true}}) {
    SCOPED_TRACE(c.name);
    locked_ = true;
    auto holder = start(c.holderEnds ? 50ms : 60s);
    auto waiter = start(c.holderEnds ? 60s : 50ms);
    auto& ending = c.holderEnds ? holder : waiter;
    auto& staying = c.holderEnds ? waiter : holder;
    ASSERT_TRUE(runUntil([&] { return ending->done; }));
    EXPECT_TRUE(isBusy(ending->failure));
    if (!c.holderEnds) EXPECT_EQ(waiter->tries, 0) << "a waiting write never tries";
    expectRetrying(*staying);

    locked_ = false;
    ASSERT_TRUE(runUntil([&] { return staying->done; }));
    EXPECT_FALSE(staying->failure);
  }
}

TEST_F(BusyTurnTest, ACancelledWriteEndsAtOnceAndTheTurnPassesOn) {
  struct Case {
    const char* name;
    bool cancelHolder;  // in its pause; else the write waiting for its turn
  };
  for (const Case& c : {Case{"waiting for its turn", false}, Case{"in its pause", true}}) {
    SCOPED_TRACE(c.name);
    locked_ = true;
    auto holder = start();
    auto waiter = start();
    ASSERT_TRUE(runUntil([&] { return holder->tries >= 2; }));
    auto& cancelled = c.cancelHolder ? holder : waiter;
    auto& staying = c.cancelHolder ? waiter : holder;
    cancelled->cancel.emit(asio::cancellation_type::terminal);
    ASSERT_TRUE(runUntil([&] { return cancelled->done; }));
    EXPECT_TRUE(isAborted(cancelled->failure));
    if (!c.cancelHolder) EXPECT_EQ(waiter->tries, 0);
    expectRetrying(*staying);

    locked_ = false;
    ASSERT_TRUE(runUntil([&] { return staying->done; }));
    EXPECT_FALSE(staying->failure);
  }
}

}  // namespace
}  // namespace qor::db
