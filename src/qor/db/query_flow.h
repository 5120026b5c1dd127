#pragma once

#include <boost/asio.hpp>
#include <memory>
#include <utility>

#include "qor/db/query.h"
#include "qor/runtime/conflated_signal.h"
#include "qor/runtime/flow.h"

namespace qor::db {

namespace detail {

// Wakes a live query's collection when a commit touched its table.
class SignalListener final : public QueryListener {
 public:
  explicit SignalListener(std::shared_ptr<runtime::ConflatedSignal> signal)
      : signal_(std::move(signal)) {}
  void queryResultsChanged() override { signal_->notify(); }

 private:
  std::shared_ptr<runtime::ConflatedSignal> signal_;
};

// Keeps the listener registered exactly as long as the collection runs.
class ListenerRegistration {
 public:
  ListenerRegistration(std::shared_ptr<QueryBase> query, std::shared_ptr<QueryListener> listener)
      : query_(std::move(query)), listener_(std::move(listener)) {
    query_->addListener(listener_);
  }
  ~ListenerRegistration() { query_->removeListener(listener_); }
  ListenerRegistration(const ListenerRegistration&) = delete;
  ListenerRegistration& operator=(const ListenerRegistration&) = delete;

 private:
  std::shared_ptr<QueryBase> query_;
  std::shared_ptr<QueryListener> listener_;
};

}  // namespace detail

// A live query: each collection emits the select object at once and again
// after every commit that touched its table (several commits while the
// collector is busy conflate into one emission), and stops listening when the
// collection ends or is cancelled. The collector runs the select itself, on its
// own executor or through runtime::runOnWorker. The database must outlive the
// collection.
template <class T>
runtime::Flow<std::shared_ptr<Query<T>>> asFlow(std::shared_ptr<Query<T>> query) {
  using QueryPtr = std::shared_ptr<Query<T>>;
  return runtime::Flow<QueryPtr>(
      [query](runtime::Emitter<QueryPtr> emit) -> boost::asio::awaitable<void> {
        auto signal = std::make_shared<runtime::ConflatedSignal>();
        // Listening starts before the first run, so no commit in between is missed.
        detail::ListenerRegistration registration(query,
                                                  std::make_shared<detail::SignalListener>(signal));
        co_await emit(query);
        for (;;) {
          co_await signal->wait();
          co_await emit(query);
        }
      });
}

}  // namespace qor::db
