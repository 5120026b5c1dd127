#include "objc/core/flow_watch.h"

#include <optional>
#include <string>
#include <utility>

#include "objc/core/main_loop_dispatcher.h"
#include "objc/core/step_guard.h"
#include "qor/platform/log/log.h"
#include "qor/runtime/job.h"

namespace qor::objc {

namespace detail {

// Touched on the main thread only.
struct WatchState {
  bool closed = false;
  std::optional<runtime::Job> job;

  void close() {
    if (std::exchange(closed, true)) return;
    if (job) job->cancel();
  }
};

}  // namespace detail

namespace {

namespace asio = boost::asio;

// Calls the handler unless the watch is closed. The job's cancellation only reaches the stream
// at its next wait, so once the watch is closed (also by the handler itself) the collection is
// ended here at once.
void deliver(detail::WatchState& state, void (*call)(void*), void* arg) {
  if (!state.closed && !detail::callGuarded("a stream watcher", call, arg)) state.close();
  if (state.closed) throw boost::system::system_error(asio::error::operation_aborted);
}

void logStreamFailure(const std::exception_ptr& failure) {
  log::Log::e("A watched stream failed, its watch ended: " +
              (failure ? detail::failureTypeName(failure) : std::string("non-C++ exception")));
}

template <class T>
asio::awaitable<void> collect(runtime::Flow<T> flow, std::shared_ptr<detail::WatchState> state,
                              ValueHandler<T> onValue) {
  bool failed = false;
  std::exception_ptr failure;
  try {
    co_await flow.collect([&state, &onValue](T value) -> asio::awaitable<void> {
      auto call = [&onValue, &value] { onValue(value); };
      deliver(*state, &detail::invokeErased<decltype(call)>, &call);
      co_return;
    });
  } catch (...) {
    failed = true;
    failure = std::current_exception();
  }
  // A closed watch ends with the cancellation it caused; nothing to report.
  if (failed && !state->closed) logStreamFailure(failure);
  state->closed = true;
  // Asio's own end of the task would otherwise throw the cancellation out of its last wait.
  co_await asio::this_coro::reset_cancellation_state();
}

}  // namespace

Closeable::Closeable(std::shared_ptr<detail::WatchState> state) : state_(std::move(state)) {}

void Closeable::close() { state_->close(); }

template <class T>
Closeable watch(runtime::Flow<T> flow, ValueHandler<T> onValue) {
  auto state = std::make_shared<detail::WatchState>();
  // The collection holds the state, not the job's end handler: a watch whose queue is destroyed
  // before it ends leaves no cycle behind.
  state->job = runtime::Job::launch(MainLoopDispatcher::instance().executor(),
                                    collect<T>(std::move(flow), state, std::move(onValue)));
  return Closeable(std::move(state));
}

template Closeable watch<User>(runtime::Flow<User>, ValueHandler<User>);
template Closeable watch<std::vector<Subscriber>>(runtime::Flow<std::vector<Subscriber>>,
                                                  ValueHandler<std::vector<Subscriber>>);
template Closeable watch<std::any>(runtime::Flow<std::any>, ValueHandler<std::any>);

}  // namespace qor::objc
