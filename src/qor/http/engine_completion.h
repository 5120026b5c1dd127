#pragma once

#include <boost/asio.hpp>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>

#include "qor/http/http_response.h"
#include "qor/runtime/queue_end_watch.h"

namespace qor::http {

namespace asio = boost::asio;

using HttpCompletionHandler = asio::any_completion_handler<void(std::exception_ptr, HttpResponse)>;

// The completion of one pending engine operation, shared by the engine and the awaiting
// coroutine. complete() may be called from any thread, any number of times: the first call wins
// and the handler is always run by a post to the awaiting coroutine's executor, never inline.
// A cancellation of the awaiting coroutine completes it with operation_aborted and then runs the
// engine's cancel action, so a later answer is dropped. When the awaiting coroutine's queue ends
// first, the coroutine is destroyed with it and the operation counts as completed (a later answer
// is dropped; the engine's cancel action does not run).
class EngineCompletion : public std::enable_shared_from_this<EngineCompletion> {
 public:
  template <class Handler>
  static std::shared_ptr<EngineCompletion> create(Handler&& handler) {
    auto executor = asio::prefer(asio::any_io_executor(asio::get_associated_executor(handler)),
                                 asio::execution::outstanding_work.tracked);
    auto slot = asio::get_associated_cancellation_slot(handler);
    auto completion = std::shared_ptr<EngineCompletion>(new EngineCompletion(
        HttpCompletionHandler(std::forward<Handler>(handler)), std::move(executor), slot));
    completion->watchQueueEnd();
    return completion;
  }

  EngineCompletion(const EngineCompletion&) = delete;
  EngineCompletion& operator=(const EngineCompletion&) = delete;

  // Arms cancellation. Call once, on the awaiting coroutine's thread, while initiating.
  // `onCancel` runs on the cancelling thread after the handler has been scheduled.
  void onCancel(std::function<void()> onCancel);

  // Answers with `failure` when it is set, else with `response`. False when already completed
  // (answered or cancelled).
  bool complete(std::exception_ptr failure, HttpResponse response);
  bool isCompleted() const;

 private:
  EngineCompletion(HttpCompletionHandler handler, asio::any_io_executor executor,
                   asio::cancellation_slot slot);
  void watchQueueEnd();
  void abandon();

  mutable std::mutex mutex_;
  bool completed_ = false;
  HttpCompletionHandler handler_;
  asio::any_io_executor executor_;
  asio::cancellation_slot slot_;
  runtime::QueueEndWatch queueEnd_;
};

// Suspends the calling coroutine on a new EngineCompletion handed to `start`, which submits the
// work (and arms cancellation if it can stop it).
template <class Start>
asio::awaitable<HttpResponse> awaitEngineCompletion(Start start) {
  co_return co_await asio::async_initiate<const asio::use_awaitable_t<>&,
                                          void(std::exception_ptr, HttpResponse)>(
      [&start](auto handler) { start(EngineCompletion::create(std::move(handler))); },
      asio::use_awaitable);
}

}  // namespace qor::http
