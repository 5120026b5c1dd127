#pragma once

#include <boost/asio.hpp>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>

#include "qor/runtime/cancellation.h"
#include "qor/runtime/post_from_any_thread.h"
#include "qor/runtime/queue_end_watch.h"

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

template <class R>
struct WorkerOutcome {
  std::optional<R> value;
  std::exception_ptr failure;
};

template <>
struct WorkerOutcome<void> {
  std::exception_ptr failure;
};

// The caller's side of one worker call: its suspended handler, parked until the worker is done
// or the caller's queue ends (whichever comes first, under the mutex).
template <class Handler>
class WorkerCall {
 public:
  static std::shared_ptr<WorkerCall> park(Handler handler) {
    auto call = std::make_shared<WorkerCall>(std::move(handler));
    // The caller's queue ending destroys the caller with it; the worker then finds no one.
    call->watch_ = QueueEndWatch(*call->work_, [weak = std::weak_ptr<WorkerCall>(call)] {
      if (auto call = weak.lock()) call->drop();
    });
    return call;
  }

  explicit WorkerCall(Handler handler)
      // Tracked, so the caller's context does not run out of work while the worker runs.
      : work_(asio::prefer(asio::any_io_executor(asio::get_associated_executor(handler)),
                           asio::execution::outstanding_work.tracked)),
        handler_(std::move(handler)) {}

  // On the worker: resumes the caller on its own executor, if it is still there.
  void resume() {
    std::lock_guard lock(mutex_);
    if (!handler_) return;
    watch_.drop();
    postFromAnyThread(std::move(*work_),
                      [handler = std::move(*handler_)]() mutable { std::move(handler)(); });
    handler_.reset();
    work_.reset();
  }

 private:
  void drop() {
    std::optional<Handler> handler;
    std::optional<asio::any_io_executor> work;
    {
      std::lock_guard lock(mutex_);
      if (!handler_) return;
      // Move-construct only: asio's handlers are not assignable.
      handler.emplace(std::move(*handler_));
      handler_.reset();
      work.swap(work_);
    }
    // Destroyed here, while the ending queue still exists.
  }

  std::mutex mutex_;
  std::optional<asio::any_io_executor> work_;
  std::optional<Handler> handler_;
  QueueEndWatch watch_;
};

}  // namespace detail

// Runs `fn` on the background worker, then resumes the caller on the caller's own executor
// (by a post, never on the worker). A failure of `fn` is rethrown in the caller as the same
// exception object. Not cancellable: once started, `fn` runs to its end; but a caller cancelled
// meanwhile gets the cancellation (system_error(operation_aborted)), never the answer. A caller
// whose queue ends meanwhile is destroyed with it.
template <class F>
asio::awaitable<std::invoke_result_t<F>> runOnWorker(F fn) {
  using R = std::invoke_result_t<F>;
  auto outcome = std::make_shared<detail::WorkerOutcome<R>>();
  co_await asio::async_initiate<const asio::use_awaitable_t<>, void()>(
      [&fn, outcome](auto handler) {
        auto call = detail::WorkerCall<decltype(handler)>::park(std::move(handler));
        asio::post(backgroundExecutor(), [fn = std::move(fn), outcome, call]() mutable {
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
          call->resume();
        });
      },
      asio::use_awaitable);
  co_await throwIfCancelled();
  if (outcome->failure) std::rethrow_exception(outcome->failure);
  if constexpr (std::is_void_v<R>) {
    co_return;
  } else {
    co_return std::move(*outcome->value);
  }
}

}  // namespace qor::runtime
