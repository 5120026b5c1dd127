#pragma once

#include <boost/asio.hpp>
#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace qor::http::testing {

namespace asio = boost::asio;

// The outcome of a coroutine started by startProbe(): done once it returned or threw.
template <class T>
struct Probe {
  bool done = false;
  std::optional<T> value;
  std::exception_ptr failure;
  asio::cancellation_signal cancel;

  // Cancels the coroutine (terminal cancellation). Called from outside the context, it takes
  // effect when the context next runs; called from a handler on it, at once.
  void cancelNow() { cancel.emit(asio::cancellation_type::terminal); }
  // Rethrows the failure, if any.
  void rethrow() const {
    if (failure) std::rethrow_exception(failure);
  }
};

// Starts `work` on `executor` (by a post: nothing runs before the context does) and records
// its outcome.
template <class T>
std::shared_ptr<Probe<T>> startProbe(asio::any_io_executor executor, asio::awaitable<T> work) {
  auto probe = std::make_shared<Probe<T>>();
  asio::co_spawn(executor, std::move(work),
                 asio::bind_cancellation_slot(probe->cancel.slot(),
                                              [probe](std::exception_ptr failure, T value) {
                                                probe->done = true;
                                                probe->failure = failure;
                                                if (!failure) probe->value = std::move(value);
                                              }));
  return probe;
}

// Runs `context` until `done()` or a generous watchdog ends the wait (so a broken test fails
// instead of hanging). Returns done(); never used to assert on timing.
inline bool runUntil(asio::io_context& context, const std::function<bool()>& done,
                     std::chrono::milliseconds watchdog = std::chrono::seconds(20)) {
  auto guard = asio::make_work_guard(context);
  auto deadline = std::chrono::steady_clock::now() + watchdog;
  context.restart();
  while (!done() && std::chrono::steady_clock::now() < deadline) {
    context.run_one_for(std::chrono::milliseconds(20));
  }
  return done();
}

}  // namespace qor::http::testing
