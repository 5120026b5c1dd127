#pragma once

#include <atomic>
#include <functional>
#include <memory>

namespace qor::runtime {

// A handle on a scheduled step. dispose() guarantees the step never runs once it returns,
// provided dispose() is called on the thread that runs the step's queue; from another thread
// it guarantees the same for every turn that starts after it. Copies share one state.
// Destroying the handle does NOT dispose: a step nobody disposes still runs.
class Disposable {
 public:
  // A handle that refers to nothing; dispose() does nothing.
  Disposable();
  // `onDispose` runs once, on the first dispose(), on the calling thread; it frees what the
  // step holds early and must not block.
  Disposable(std::shared_ptr<std::atomic<bool>> disposed, std::function<void()> onDispose);

  // Idempotent and thread-safe.
  void dispose();
  bool isDisposed() const;

 private:
  struct State {
    std::shared_ptr<std::atomic<bool>> disposed;
    std::function<void()> onDispose;
  };
  std::shared_ptr<State> state_;
};

}  // namespace qor::runtime
