#include "qor/http/engine_completion.h"

#include <boost/system/system_error.hpp>
#include <memory>
#include <optional>

#include "qor/runtime/post_from_any_thread.h"

namespace qor::http {

EngineCompletion::EngineCompletion(HttpCompletionHandler handler, asio::any_io_executor executor,
                                   asio::cancellation_slot slot)
    : handler_(std::move(handler)), executor_(std::move(executor)), slot_(slot) {}

void EngineCompletion::onCancel(std::function<void()> onCancel) {
  if (!slot_.is_connected()) return;
  slot_.assign([weak = weak_from_this(), onCancel = std::move(onCancel)](asio::cancellation_type) {
    auto self = weak.lock();
    if (!self) return;
    auto aborted =
        std::make_exception_ptr(boost::system::system_error(asio::error::operation_aborted));
    if (self->complete(std::move(aborted), {}) && onCancel) onCancel();
  });
}

bool EngineCompletion::complete(std::exception_ptr failure, HttpResponse response) {
  std::lock_guard lock(mutex_);
  if (completed_) return false;
  completed_ = true;
  queueEnd_.drop();
  // Posted under the lock, so the queue cannot end between taking the handler and the post.
  // The failure moves with it: a share this thread let go after the handler ran would free it
  // here, unordered (for the sanitizers) with the awaiting thread's use of it.
  // The slot is cleared on the coroutine's own thread, and never from inside its own handler.
  runtime::postFromAnyThread(
      std::move(executor_),
      [handler = HttpCompletionHandler(std::move(handler_)), slot = slot_,
       failure = std::move(failure), response = std::move(response)]() mutable {
        if (slot.is_connected()) slot.clear();
        std::move(handler)(failure, std::move(response));
      });
  return true;
}

void EngineCompletion::watchQueueEnd() {
  queueEnd_ = runtime::QueueEndWatch(executor_, [weak = weak_from_this()] {
    if (auto self = weak.lock()) self->abandon();
  });
}

void EngineCompletion::abandon() {
  // Move-construct only: any_completion_handler's move assignment wraps instead of moving.
  std::optional<HttpCompletionHandler> handler;
  asio::any_io_executor executor;
  {
    std::lock_guard lock(mutex_);
    if (completed_) return;
    completed_ = true;
    handler.emplace(std::move(handler_));
    executor = std::move(executor_);
    if (slot_.is_connected()) slot_.clear();
  }
  // Destroyed here, while the ending queue still exists.
}

bool EngineCompletion::isCompleted() const {
  std::lock_guard lock(mutex_);
  return completed_;
}

}  // namespace qor::http
