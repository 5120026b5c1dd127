#include "qor/runtime/job.h"

#include <atomic>
#include <utility>

namespace qor::runtime {

struct Job::State {
  asio::any_io_executor executor;
  asio::cancellation_signal signal;  // used on `executor` only
  std::atomic<bool> active{true};
  std::atomic<bool> cancelRequested{false};
  bool started = false;  // on `executor` only
  std::function<void(std::exception_ptr)> onDone;

  void finish(std::exception_ptr failure) {
    active.store(false);
    if (auto done = std::move(onDone)) done(failure);
  }
};

Job::Job(std::shared_ptr<State> state) : state_(std::move(state)) {}

Job Job::launch(asio::any_io_executor ex, asio::awaitable<void> work,
                std::function<void(std::exception_ptr)> onDone) {
  auto state = std::make_shared<State>();
  state->executor = ex;
  state->onDone = std::move(onDone);
  asio::post(ex, [state, work = std::move(work)]() mutable {
    if (state->cancelRequested.load()) {
      state->finish(
          std::make_exception_ptr(boost::system::system_error(asio::error::operation_aborted)));
      return;
    }
    state->started = true;
    asio::co_spawn(
        state->executor, std::move(work),
        asio::bind_cancellation_slot(
            state->signal.slot(), [state](std::exception_ptr failure) { state->finish(failure); }));
  });
  return Job(std::move(state));
}

void Job::cancel() {
  // Marked at once, so a job that has not started yet never starts, whichever thread asks.
  if (state_->cancelRequested.exchange(true)) return;
  // The signal belongs to the executor; dispatch emits inline when already there.
  asio::dispatch(state_->executor, [state = state_] {
    if (!state->started || !state->active.load()) return;
    state->signal.emit(asio::cancellation_type::all);
  });
}

bool Job::isActive() const { return state_->active.load(); }

}  // namespace qor::runtime
