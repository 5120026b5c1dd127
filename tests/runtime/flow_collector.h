#pragma once

#include <boost/asio.hpp>
#include <chrono>
#include <cstddef>
#include <exception>
#include <utility>
#include <vector>

#include "qor/runtime/flow.h"
#include "qor/runtime/job.h"
#include "qor/runtime/main_queue.h"

namespace qor::runtime::testing {

// Collects a stream on the main queue until it ends or the collector goes, which cancels the
// collection and lets it unwind, so nothing it registered outlives the test.
template <class T>
struct Collector {
  Collector(MainQueue& main, Flow<T> flow)
      : main(main),
        job(Job::launch(main.executor(),
                        flow.collect([this](T value) -> boost::asio::awaitable<void> {
                          values.push_back(std::move(value));
                          co_return;
                        }),
                        [this](std::exception_ptr e) {
                          failure = e;
                          ended = true;
                        })) {}
  ~Collector() {
    job.cancel();
    main.runUntil([this] { return !job.isActive(); }, std::chrono::seconds(10));
  }

  // Runs the queue until `count` values came (true) or the stream ended or a generous watchdog
  // ran out (false).
  bool waitFor(std::size_t count) {
    main.runUntil([&] { return values.size() >= count || ended; }, std::chrono::seconds(10));
    return values.size() >= count;
  }

  MainQueue& main;
  std::vector<T> values;
  std::exception_ptr failure;
  bool ended = false;
  Job job;
};

}  // namespace qor::runtime::testing
