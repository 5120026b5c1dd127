#include "objc/core/main_loop_dispatcher.h"

#include <algorithm>
#include <utility>

#include "objc/core/step_guard.h"

namespace qor::objc {

namespace {

// An executor over the main queue's io_context whose posted handlers run as guarded steps.
// Like the io_context's own executor it runs a handler inline only when asked to possibly block
// (asio::dispatch) from inside a step already running on the queue's thread, and then the
// step's pool and guard already surround it. Asio relies on that: it emits a coroutine's
// cancellation through dispatch and expects it to arrive before the coroutine can end.
class MainLoopExecutor {
 public:
  explicit MainLoopExecutor(asio::io_context& context) : inner_(context.get_executor()) {}

  asio::io_context& query(asio::execution::context_t) const noexcept { return inner_.context(); }
  asio::execution::blocking_t query(asio::execution::blocking_t) const noexcept {
    return mayRunInline_ ? asio::execution::blocking_t(asio::execution::blocking.possibly)
                         : asio::execution::blocking_t(asio::execution::blocking.never);
  }
  MainLoopExecutor require(asio::execution::blocking_t::never_t) const {
    return MainLoopExecutor(inner_, false);
  }
  MainLoopExecutor require(asio::execution::blocking_t::possibly_t) const {
    return MainLoopExecutor(inner_, true);
  }

  template <class F>
  void execute(F f) const {
    if (mayRunInline_ && inner_.running_in_this_thread()) {
      f();
      return;
    }
    asio::require(inner_, asio::execution::blocking.never).execute([f = std::move(f)]() mutable {
      detail::runStep(&detail::invokeErased<F>, &f);
    });
  }

  friend bool operator==(const MainLoopExecutor& a, const MainLoopExecutor& b) noexcept {
    return a.inner_ == b.inner_ && a.mayRunInline_ == b.mayRunInline_;
  }

 private:
  MainLoopExecutor(asio::io_context::executor_type inner, bool mayRunInline)
      : inner_(std::move(inner)), mayRunInline_(mayRunInline) {}

  asio::io_context::executor_type inner_;
  bool mayRunInline_ = true;
};

std::function<void()> asStep(std::function<void()> fn) {
  return [fn = std::move(fn)]() mutable {
    detail::runStep(&detail::invokeErased<std::function<void()>>, &fn);
  };
}

}  // namespace

MainLoopDispatcher::Binding::Binding(runtime::MainQueue& queue)
    : previous_(instance().queue_.exchange(&queue)) {}

MainLoopDispatcher::Binding::~Binding() { instance().queue_.store(previous_); }

MainLoopDispatcher& MainLoopDispatcher::instance() {
  static MainLoopDispatcher* const dispatcher = new MainLoopDispatcher();
  return *dispatcher;
}

runtime::MainQueue& MainLoopDispatcher::mainQueue() const {
  if (auto* bound = queue_.load()) return *bound;
  // Never destroyed: work may be posted to it until the process ends.
  static runtime::MainQueue* const processQueue = new runtime::MainQueue();
  return *processQueue;
}

asio::any_io_executor MainLoopDispatcher::executor() const {
  return MainLoopExecutor(mainQueue().context());
}

void MainLoopDispatcher::post(std::function<void()> step) const {
  mainQueue().post(asStep(std::move(step)));
}

void MainLoopDispatcher::resumeAfterDelay(int64_t delayMs, std::function<void()> resume) const {
  mainQueue().postDelayed(clampDelay(delayMs), asStep(std::move(resume)));
}

runtime::Disposable MainLoopDispatcher::runAfterTimeout(int64_t timeoutMs,
                                                        std::function<void()> step) const {
  return mainQueue().postDelayed(clampDelay(timeoutMs), asStep(std::move(step)));
}

std::chrono::milliseconds MainLoopDispatcher::clampDelay(int64_t delayMs) {
  return std::chrono::milliseconds(std::clamp<int64_t>(delayMs, 0, kLongestDelayMs));
}

}  // namespace qor::objc
