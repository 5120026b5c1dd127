#pragma once

#include <boost/asio.hpp>
#include <exception>
#include <functional>
#include <memory>

namespace qor::runtime {

namespace asio = boost::asio;

// A coroutine running on an executor, with a handle to cancel it (for example a flow
// collected until its owner closes it). Copies of a Job refer to the same coroutine;
// destroying every handle does NOT cancel it.
class Job {
 public:
  // Starts `work` on `ex` in a later turn (by a post, never inline, even when called on `ex`).
  // `onDone` runs on `ex` once the work has ended: with nullptr after a normal end, else with
  // the failure that ended it (a cancellation ends it with system_error(operation_aborted)
  // unless the work handled it). A job cancelled before it started never runs its work and
  // reports operation_aborted.
  // The work runs after this returns: a coroutine lambda must outlive it (name the lambda;
  // `[&]() -> asio::awaitable<void> {...}()` passed in place leaves its captures dangling).
  static Job launch(asio::any_io_executor ex, asio::awaitable<void> work,
                    std::function<void(std::exception_ptr)> onDone = {});

  // Asks the work to stop: it is unwound at its next suspension (or at once if suspended).
  // Called on the thread that runs the job's executor (inside a turn or between turns), it takes
  // effect before it returns: a turn of the work already queued (a value on its way to a
  // collector) finds the work cancelled. Idempotent; thread-safe (from another thread the request
  // is posted to the job's executor). Executors run by one thread at a time, as the main queue
  // and the background worker are.
  void cancel();

  // True until the work has ended (or was cancelled before it started).
  bool isActive() const;

 private:
  struct State;
  explicit Job(std::shared_ptr<State> state);
  std::shared_ptr<State> state_;
};

}  // namespace qor::runtime
