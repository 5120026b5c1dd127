#include "qor/runtime/main_queue.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <utility>

#include "qor/runtime/post_from_any_thread.h"

namespace qor::runtime {

namespace {
// Bounds one blocking wait so a `done` condition that another thread makes true without
// posting is still noticed.
constexpr std::chrono::milliseconds kMaxWaitSlice{10};
}  // namespace

MainQueue::MainQueue()
    : context_(1), ownExecutor_(context_.get_executor()), keepAlive_(ownExecutor_) {}

MainQueue::~MainQueue() { keepAlive_.reset(); }

asio::io_context& MainQueue::context() { return context_; }

asio::any_io_executor MainQueue::executor() { return context_.get_executor(); }

void MainQueue::post(std::function<void()> fn) {
  if (owner_.load(std::memory_order_relaxed) == std::this_thread::get_id()) {
    asio::post(context_, std::move(fn));
  } else {
    // Another thread: the queue's owner may end the queue as soon as `fn` has run.
    postFromAnyThread(ownExecutor_, std::move(fn));
  }
}

Disposable MainQueue::postDelayed(std::chrono::milliseconds delay, std::function<void()> fn) {
  auto disposed = std::make_shared<std::atomic<bool>>(false);
  if (delay <= std::chrono::milliseconds::zero()) {
    // Due already: it takes its place among the posts now, ahead of those made after it.
    post([disposed, fn = std::move(fn)] {
      if (!disposed->load()) fn();
    });
    return Disposable(disposed, {});
  }
  auto timer = std::make_shared<asio::steady_timer>(context_, delay);
  timer->async_wait([timer, disposed, fn = std::move(fn)](const boost::system::error_code&) {
    // The flag, not the error code, decides: a cancel may come after the expiry was queued.
    if (!disposed->load()) fn();
  });
  // Cancelling frees the step early; the timer is only touched on the queue's own thread.
  std::weak_ptr<asio::steady_timer> weakTimer = timer;
  return Disposable(disposed, [weakTimer, ex = ownExecutor_] {
    postFromAnyThread(ex, [weakTimer] {
      if (auto t = weakTimer.lock()) t->cancel();
    });
  });
}

void MainQueue::claimOwnership(const char* call) {
  const auto self = std::this_thread::get_id();
  auto owner = std::thread::id();
  if (owner_.compare_exchange_strong(owner, self, std::memory_order_acq_rel) || owner == self) {
    return;
  }
  throw MainQueueThreadError(std::string("MainQueue::") + call +
                             " called on a thread other than the queue's owner (the thread that "
                             "first ran it); nothing was run");
}

bool MainQueue::runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  claimOwnership("runUntil");
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    const auto now = std::chrono::steady_clock::now();
    if (now >= deadline) break;
    if (context_.stopped()) context_.restart();
    // A wait entered with its time already up (the thread was descheduled since `now`) runs
    // nothing, even with a handler ready: one that is ready runs then, whatever the clock says,
    // so that `done` is asked after a handler.
    if (context_.run_one_until(std::min(deadline, now + kMaxWaitSlice)) == 0) context_.poll_one();
  }
  return done();
}

std::size_t MainQueue::poll() {
  claimOwnership("poll");
  if (context_.stopped()) context_.restart();
  // One pass runs what is ready and everything it posts; a second pass would only ask the
  // reactor once more, a system call on every poll of the host's run loop.
  return context_.poll();
}

bool MainQueue::isCurrentThread() const { return ownExecutor_.running_in_this_thread(); }

}  // namespace qor::runtime
