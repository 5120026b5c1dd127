#pragma once

// The task scope of one callback interactor: the tasks its calls start run on the main queue
// through MainLoopDispatcher, each in its own coroutine, interleaved where they wait.
//
// A task starts in a later turn, never inside launch(). Nothing in the SDK cancels a scope;
// cancel() exists so that whoever does gets an answer for every pending call: each task learns
// of it (one that has not started yet sees it as already cancelled when it does; one that waits
// is resumed with asio::error::operation_aborted at its wait), so the result wrapping
// (wrap_result.h) delivers the cancellation as a failure instead of dropping the callback.
//
// Main thread only. Tasks keep what they need alive themselves, so the scope may be destroyed
// while its tasks run; they then run to their end and cannot be cancelled any more.

#include <boost/asio.hpp>
#include <memory>

namespace qor::objc {

namespace asio = boost::asio;

class TaskScope {
 public:
  TaskScope();
  ~TaskScope();
  TaskScope(const TaskScope&) = delete;
  TaskScope& operator=(const TaskScope&) = delete;

  // Starts `task` as a new task of this scope. The task must not fail (a failure that escapes
  // it is stopped and logged by the dispatcher, like any step's).
  void launch(asio::awaitable<void> task);

  // Cancels every task of the scope, running or not yet started, and every task launched later.
  // Idempotent.
  void cancel();
  bool isCancelled() const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace qor::objc
