#include "qor/runtime/job.h"

#include <atomic>
#include <thread>
#include <utility>

#include "qor/runtime/post_from_any_thread.h"

namespace qor::runtime {

struct Job::State {
  asio::any_io_executor executor;
  asio::cancellation_signal signal;  // used on `executor`'s thread only
  std::atomic<bool> active{true};
  std::atomic<bool> cancelRequested{false};
  // The thread that started the work, which is the one that runs `executor`.
  std::atomic<std::thread::id> runner{};
  std::function<void(std::exception_ptr)> onDone;

  void finish(std::exception_ptr failure) {
    active.store(false);
    if (auto done = std::move(onDone)) done(failure);
  }

  // On the runner's thread.
  void emitCancel() {
    if (active.load()) signal.emit(asio::cancellation_type::all);
  }
};

namespace {

// The work's completion handler. It names its cancellation slot itself rather than through
// bind_cancellation_slot, whose handler co_spawn treats as having an executor: co_spawn then
// dispatches each cancellation, which between turns queues it behind turns already queued.
// This way a cancellation reaches the work the moment the signal is emitted.
template <class State>
class Finish {
 public:
  using cancellation_slot_type = asio::cancellation_slot;

  explicit Finish(std::shared_ptr<State> state) : state_(std::move(state)) {}
  cancellation_slot_type get_cancellation_slot() const noexcept { return state_->signal.slot(); }
  void operator()(std::exception_ptr failure) { state_->finish(failure); }

 private:
  std::shared_ptr<State> state_;
};

}  // namespace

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
    state->runner.store(std::this_thread::get_id());
    asio::co_spawn(state->executor, std::move(work), Finish<State>(state));
  });
  return Job(std::move(state));
}

void Job::cancel() {
  // Marked at once, so a job that has not started yet never starts, whichever thread asks.
  if (state_->cancelRequested.exchange(true)) return;
  // On the job's own thread, inside a turn or between turns, the signal is emitted at once:
  // a turn already queued for the work (a value on its way) then finds it cancelled.
  if (state_->runner.load() == std::this_thread::get_id()) {
    state_->emitCancel();
    return;
  }
  // Not started (it then never starts), or another thread: the job's thread emits it.
  postFromAnyThread(state_->executor, [state = state_] {
    if (state->runner.load() != std::thread::id()) state->emitCancel();
  });
}

bool Job::isActive() const { return state_->active.load(); }

}  // namespace qor::runtime
