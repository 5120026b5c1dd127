#pragma once

#include <boost/asio.hpp>
#include <memory>

namespace qor::runtime {

namespace asio = boost::asio;

// A wake-up flag for one waiter (a live query waiting for its tables to change).
// notify() may be called from any thread; wait() from one coroutine at a time.
// Several notify() calls before the waiter comes back conflate into one wake-up.
class ConflatedSignal {
 public:
  ConflatedSignal();
  // A waiter still suspended is completed with operation_aborted.
  ~ConflatedSignal();
  ConflatedSignal(const ConflatedSignal&) = delete;
  ConflatedSignal& operator=(const ConflatedSignal&) = delete;

  // Sets the flag and wakes the waiter, if any, by a post to the waiter's executor.
  // Thread-safe; never blocks on the waiter.
  void notify();

  // Completes once at least one notify() happened since the previous wait() returned, always
  // in a later turn of the caller's executor (never inline). Cancellable: a cancelled wait
  // throws system_error(operation_aborted) and keeps the flag as it was.
  // A waiter whose queue ends while it waits is destroyed with that queue.
  // Throws std::logic_error if another coroutine is already waiting.
  asio::awaitable<void> wait();

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace qor::runtime
