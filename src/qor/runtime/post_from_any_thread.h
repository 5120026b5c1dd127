#pragma once

#include <atomic>
#include <boost/asio.hpp>
#include <memory>
#include <thread>
#include <utility>

namespace qor::runtime {

namespace asio = boost::asio;

namespace detail {

// Opens once the posting thread has returned from its post and holds nothing of the target.
class PostGate {
 public:
  void open() {
    open_.store(true, std::memory_order_release);
    open_.notify_all();
  }
  // On the posting thread itself there is nothing to wait for (and waiting would deadlock when
  // a failing post destroys the step before returning).
  void waitOpen() const {
    if (std::this_thread::get_id() != poster_) open_.wait(false, std::memory_order_acquire);
  }

 private:
  std::atomic<bool> open_{false};
  const std::thread::id poster_ = std::this_thread::get_id();
};

class OpenGateOnExit {
 public:
  explicit OpenGateOnExit(PostGate& gate) : gate_(gate) {}
  ~OpenGateOnExit() { gate_.open(); }
  OpenGateOnExit(const OpenGateOnExit&) = delete;
  OpenGateOnExit& operator=(const OpenGateOnExit&) = delete;

 private:
  PostGate& gate_;
};

// The posted step: runs `fn` only once the gate is open, and, when the queue ends without
// running it, is destroyed only then too.
template <class Fn>
class GatedStep {
 public:
  GatedStep(std::shared_ptr<PostGate> gate, Fn fn) : gate_(std::move(gate)), fn_(std::move(fn)) {}
  GatedStep(GatedStep&&) = default;
  GatedStep& operator=(GatedStep&&) = delete;
  ~GatedStep() {
    if (gate_) gate_->waitOpen();
  }

  void operator()() {
    gate_->waitOpen();
    gate_.reset();
    std::move(fn_)();
  }

 private:
  std::shared_ptr<PostGate> gate_;
  Fn fn_;
};

}  // namespace detail

// Runs `fn` on `target` in a later turn (by a post, never inline), from any thread, for a target
// whose owner may destroy it as soon as `fn` has run: `fn` typically resumes a coroutine that
// may end its queue at once.
//
// Asio wakes the target's thread only after queueing, so the posting thread can still be inside
// the post while `fn` runs there. So `fn` starts (and, when the queue ends without running it,
// is destroyed) only once this call has returned, and this call has dropped every reference to
// the target by then: `target` itself, which may be an executor that counts outstanding work,
// is destroyed before `fn` may start. `fn` keeps the target's work count while it is queued.
//
// The target must still exist when this is called. `fn` is invoked once, without arguments.
template <class Executor, class Fn>
void postFromAnyThread(Executor target, Fn fn) {
  auto gate = std::make_shared<detail::PostGate>();
  detail::GatedStep<Fn> step(gate, std::move(fn));
  // Destroyed in reverse order: the executor goes first, then the gate opens, also when the
  // post fails.
  detail::OpenGateOnExit opener(*gate);
  Executor ex = std::move(target);
  asio::post(ex, std::move(step));
}

}  // namespace qor::runtime
