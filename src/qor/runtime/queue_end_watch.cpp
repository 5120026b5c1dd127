#include "qor/runtime/queue_end_watch.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

namespace qor::runtime {

struct QueueEndWatch::Entry {
  explicit Entry(std::function<void()> fn) : onEnd(std::move(fn)) {}
  std::atomic<bool> armed{true};
  std::function<void()> onEnd;
};

// One per execution context, created with its first watch. Asio shuts services down, newest
// first, before it destroys any of them, so the context is whole while the watches fire.
class QueueEndWatch::Service final : public asio::execution_context::service {
 public:
  static inline asio::execution_context::id id;

  explicit Service(asio::execution_context& context) : asio::execution_context::service(context) {}

  void add(const std::shared_ptr<Entry>& entry) {
    std::lock_guard lock(mutex_);
    // Dropped watches leave expired entries behind: sweep them when the list has doubled.
    if (entries_.size() >= sweepAt_) {
      std::erase_if(entries_, [](const std::weak_ptr<Entry>& e) { return e.expired(); });
      sweepAt_ = std::max(kMinSweep, 2 * entries_.size());
    }
    entries_.push_back(entry);
  }

 private:
  static constexpr std::size_t kMinSweep = 64;

  void shutdown() override {
    std::vector<std::weak_ptr<Entry>> entries;
    {
      std::lock_guard lock(mutex_);
      entries.swap(entries_);
    }
    for (auto& weak : entries) {
      auto entry = weak.lock();
      if (entry && entry->armed.exchange(false)) entry->onEnd();
    }
  }

  std::mutex mutex_;
  std::vector<std::weak_ptr<Entry>> entries_;
  std::size_t sweepAt_ = kMinSweep;
};

QueueEndWatch::QueueEndWatch(const asio::any_io_executor& ex, std::function<void()> onEnd)
    : entry_(std::make_shared<Entry>(std::move(onEnd))) {
  asio::use_service<Service>(asio::query(ex, asio::execution::context)).add(entry_);
}

QueueEndWatch::~QueueEndWatch() { drop(); }

QueueEndWatch& QueueEndWatch::operator=(QueueEndWatch&& other) noexcept {
  if (this != &other) {
    drop();
    entry_ = std::move(other.entry_);
  }
  return *this;
}

void QueueEndWatch::drop() {
  if (auto entry = std::exchange(entry_, nullptr)) entry->armed.store(false);
}

}  // namespace qor::runtime
