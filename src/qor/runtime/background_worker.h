#pragma once

#include <atomic>
#include <boost/asio.hpp>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace qor::runtime {

namespace asio = boost::asio;

// The process-wide background worker: one thread, created on first use, joined at exit.
// Nothing on it may touch main-queue state; results come back through runOnWorker().
asio::any_io_executor backgroundExecutor();

// True on the worker's thread.
bool isBackgroundThread();

// Whether the worker thread exists yet (it is started by the first backgroundExecutor()).
bool isBackgroundWorkerCreated();

namespace detail {

// The worker is still inside its post of the resumption (asio signals the caller's context
// after queueing) when the caller may already run; the caller waits for that post to return
// before going on, so it may then destroy its context.
struct WorkerHandOff {
  std::atomic<bool> posted{false};

  void markPosted() {
    posted.store(true, std::memory_order_release);
    posted.notify_one();
  }
  void awaitPosted() const { posted.wait(false, std::memory_order_acquire); }
};

template <class R>
struct WorkerOutcome : WorkerHandOff {
  std::optional<R> value;
  std::exception_ptr failure;
};

template <>
struct WorkerOutcome<void> : WorkerHandOff {
  std::exception_ptr failure;
};

}  // namespace detail

// Runs `fn` on the background worker, then resumes the caller on the caller's own executor
// (by a post, never on the worker). A failure of `fn` is rethrown in the caller as the same
// exception object. Not cancellable: once started, `fn` runs to its end.
template <class F>
asio::awaitable<std::invoke_result_t<F>> runOnWorker(F fn) {
  using R = std::invoke_result_t<F>;
  auto outcome = std::make_shared<detail::WorkerOutcome<R>>();
  co_await asio::async_initiate<const asio::use_awaitable_t<>, void()>(
      [&fn, outcome](auto handler) {
        auto caller = asio::get_associated_executor(handler);
        // Tracked, so the caller's context does not run out of work while `fn` runs.
        auto work = asio::prefer(caller, asio::execution::outstanding_work.tracked);
        asio::post(backgroundExecutor(), [fn = std::move(fn), outcome, caller,
                                          work = std::move(work),
                                          handler = std::move(handler)]() mutable {
          {
            auto run = std::move(fn);  // its captures die here, on the worker
            try {
              if constexpr (std::is_void_v<R>) {
                run();
              } else {
                outcome->value.emplace(run());
              }
            } catch (...) {
              outcome->failure = std::current_exception();
            }
          }
          // Everything that refers to the caller's context moves into the resumption, so the
          // worker holds none of it once the caller may have finished.
          auto handOff = outcome;
          asio::post(caller, [handler = std::move(handler), work = std::move(work),
                              outcome = std::move(outcome)]() mutable { std::move(handler)(); });
          handOff->markPosted();
        });
      },
      asio::use_awaitable);
  // Brief: only the tail of the worker's post can still be running.
  outcome->awaitPosted();
  if (outcome->failure) std::rethrow_exception(outcome->failure);
  if constexpr (std::is_void_v<R>) {
    co_return;
  } else {
    co_return std::move(*outcome->value);
  }
}

}  // namespace qor::runtime
