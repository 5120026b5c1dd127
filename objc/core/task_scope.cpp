#include "objc/core/task_scope.h"

#include <list>
#include <utility>

#include "objc/core/main_loop_dispatcher.h"
#include "objc/core/step_guard.h"

namespace qor::objc {

struct TaskScope::State {
  struct Task {
    asio::cancellation_signal signal;
    bool ended = false;
  };
  // A list, so that a signal never moves while its task holds a slot.
  std::list<Task> live;
  bool cancelled = false;
  bool emitting = false;

  // While emitting, an ending task is only marked: emission may run a task to its end inline.
  void forget(std::list<Task>::iterator task) {
    if (emitting) {
      task->ended = true;
    } else {
      live.erase(task);
    }
  }

  void emitToAll() {
    emitting = true;
    for (auto& task : live) {
      if (!task.ended) task.signal.emit(asio::cancellation_type::all);
    }
    emitting = false;
    live.remove_if([](const Task& task) { return task.ended; });
  }
};

namespace {

// A task whose scope was cancelled before it started learns it at once, as one that was waiting
// learns it at its wait; it must still run, so that it can answer with the cancellation.
asio::awaitable<void> runTask(bool cancelledBeforeStart, asio::cancellation_signal& signal,
                              asio::awaitable<void> task) {
  // Runs on at once: the task was started by a step of its own (launch posts it), so this is
  // already a later turn than the host's call. Asio takes it as one, and so calls the end handler
  // when the task ends rather than posting one more step for it.
  co_await asio::dispatch(asio::use_awaitable);
  if (cancelledBeforeStart) {
    co_await asio::this_coro::throw_if_cancelled(false);
    signal.emit(asio::cancellation_type::all);
  }
  co_await std::move(task);
  // Asio's own end of the task would otherwise throw the cancellation out of its last wait.
  co_await asio::this_coro::reset_cancellation_state();
}

}  // namespace

TaskScope::TaskScope() : state_(std::make_shared<State>()) {}

TaskScope::~TaskScope() = default;

void TaskScope::launch(asio::awaitable<void> task) {
  auto node = state_->live.emplace(state_->live.end());
  auto executor = MainLoopDispatcher::instance().executor();
  // Posted, so the task starts in a later turn even when launched from the main queue.
  asio::post(executor, [executor, state = state_, node, task = std::move(task)]() mutable {
    auto& signal = node->signal;
    asio::co_spawn(
        executor, runTask(state->cancelled, signal, std::move(task)),
        asio::bind_cancellation_slot(signal.slot(), [state, node](std::exception_ptr failure) {
          state->forget(node);
          if (!failure) return;
          // Logged here: this may run inside a cancellation's emission, which must not unwind.
          auto rethrow = [&failure] { std::rethrow_exception(failure); };
          detail::callGuarded("a task", &detail::invokeErased<decltype(rethrow)>, &rethrow);
        }));
  });
}

void TaskScope::cancel() {
  if (std::exchange(state_->cancelled, true)) return;
  // Asio expects a task's cancellation to be emitted on the task's own executor.
  asio::dispatch(MainLoopDispatcher::instance().executor(),
                 [state = state_] { state->emitToAll(); });
}

bool TaskScope::isCancelled() const { return state_->cancelled; }

}  // namespace qor::objc
