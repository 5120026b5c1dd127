#pragma once

#include <boost/asio.hpp>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace qor::runtime {

namespace asio = boost::asio;

// One load of a wave. With `condition` false the load is skipped (completes at once).
struct WaveTask {
  bool condition = true;
  std::function<asio::awaitable<void>()> body;
};

// Loads started together and awaited together, each as its own coroutine on the caller's
// executor, started in listed order.
// The first failure cancels the others (they see operation_aborted at their suspension) and
// is rethrown as the same exception object, but only after every load has ended. Cancelling
// the caller cancels every load and ends the wave with the cancellation
// (system_error(operation_aborted)), even when the loads swallowed it.
asio::awaitable<void> runWave(std::vector<WaveTask> tasks);

// Runs `cleanup` to its end even though the current coroutine was cancelled: the
// cancellation state is reset first, and cancellations arriving while the clean-up runs are
// ignored, so its own suspensions neither throw nor get cancelled. Afterwards the caller is
// no longer marked cancelled and takes new cancellations again; keep and rethrow the failure
// that brought it here. `cleanup` is an awaitable<void>, a callable returning one, or a plain
// callable; its failure comes out of this call.
//
// Asio throws at any co_await of an awaitable in a coroutine already marked cancelled, before
// the callee starts. So a coroutine that may itself have been cancelled resets first (that
// await never throws):
//   co_await asio::this_coro::reset_cancellation_state();
//   co_await runToCompletion(wipe);
template <class F>
asio::awaitable<void> runToCompletion(F cleanup) {
  co_await asio::this_coro::reset_cancellation_state(
      [](asio::cancellation_type) { return asio::cancellation_type::none; });
  std::exception_ptr failure;
  try {
    if constexpr (std::is_same_v<std::decay_t<F>, asio::awaitable<void>>) {
      co_await std::move(cleanup);
    } else if constexpr (std::is_same_v<std::invoke_result_t<F&>, asio::awaitable<void>>) {
      co_await std::invoke(cleanup);
    } else {
      std::invoke(cleanup);
    }
  } catch (...) {
    failure = std::current_exception();
  }
  co_await asio::this_coro::reset_cancellation_state();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace qor::runtime
