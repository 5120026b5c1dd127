#include "qor/platform/background_chore.h"

#include <pthread.h>

#include <atomic>
#include <boost/asio/post.hpp>
#include <optional>
#include <utility>

#include "qor/runtime/background_worker.h"

namespace qor::platform {
namespace {

std::atomic<bool> inForkedChild{false};
std::atomic<std::size_t> choresQueued{0};

// Registered before main(), so no fork can come first.
[[maybe_unused]] const bool kForkWatched = [] {
  return ::pthread_atfork(nullptr, nullptr, [] { inForkedChild.store(true); }) == 0;
}();

}  // namespace

void runInBackground(std::function<void()> chore) noexcept {
  std::optional<runtime::asio::any_io_executor> worker;
  if (!inForkedChild.load()) {
    try {
      worker = runtime::backgroundExecutor();
    } catch (...) {
      // No worker (its thread could not be started): the chore runs here rather than not at all.
    }
  }
  if (!worker) {
    chore();
    return;
  }
  // Moved, never copied: what the chore holds must go on the worker, not here.
  boost::asio::post(*worker,
                    [chore = std::move(chore)]() mutable { std::exchange(chore, nullptr)(); });
  choresQueued.fetch_add(1, std::memory_order_relaxed);
}

std::size_t backgroundChoresQueued() noexcept {
  return choresQueued.load(std::memory_order_relaxed);
}

}  // namespace qor::platform
