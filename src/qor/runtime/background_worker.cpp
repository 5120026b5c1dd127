#include "qor/runtime/background_worker.h"

#include <atomic>

namespace qor::runtime {

namespace {

std::atomic<bool> created{false};

asio::thread_pool& worker() {
  // Created on first use; C++ guarantees a single initialisation across threads.
  static asio::thread_pool pool = [] {
    created.store(true);
    return asio::thread_pool(1);
  }();
  return pool;
}

}  // namespace

asio::any_io_executor backgroundExecutor() { return worker().get_executor(); }

bool isBackgroundThread() {
  return created.load() && worker().get_executor().running_in_this_thread();
}

bool isBackgroundWorkerCreated() { return created.load(); }

}  // namespace qor::runtime
