// Costs of the task runtime's basic steps, all on one main queue driven by poll().
#include <benchmark/benchmark.h>

#include <boost/asio.hpp>

#include "qor/runtime/async_mutex.h"
#include "qor/runtime/flow.h"
#include "qor/runtime/main_queue.h"

namespace {

namespace asio = boost::asio;
using qor::runtime::AsyncMutex;
using qor::runtime::Emitter;
using qor::runtime::Flow;
using qor::runtime::MainQueue;

// Runs `work` on the queue until it has ended (every step here is ready at once).
void drive(MainQueue& queue, asio::awaitable<void> work) {
  asio::co_spawn(queue.executor(), std::move(work), asio::detached);
  queue.poll();
}

void BM_MainQueuePostAndRun(benchmark::State& state) {
  MainQueue queue;
  int ran = 0;
  for (auto _ : state) {
    queue.post([&ran] { ++ran; });
    queue.poll();
  }
  benchmark::DoNotOptimize(ran);
}
BENCHMARK(BM_MainQueuePostAndRun);

void BM_CoAwaitResumeThroughPost(benchmark::State& state) {
  MainQueue queue;
  drive(queue, [&state]() -> asio::awaitable<void> {
    auto ex = co_await asio::this_coro::executor;
    for (auto _ : state) co_await asio::post(ex, asio::use_awaitable);
  }());
}
BENCHMARK(BM_CoAwaitResumeThroughPost);

void BM_FlowEmission(benchmark::State& state) {
  MainQueue queue;
  Flow<int> flow([&state](Emitter<int> emit) -> asio::awaitable<void> {
    int i = 0;
    for (auto _ : state) co_await emit(++i);
  });
  long sum = 0;
  drive(queue, flow.collect([&sum](int v) -> asio::awaitable<void> {
    sum += v;
    co_return;
  }));
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_FlowEmission);

void BM_UncontendedLockRelease(benchmark::State& state) {
  MainQueue queue;
  AsyncMutex mutex;
  drive(queue, [&]() -> asio::awaitable<void> {
    for (auto _ : state) {
      auto guard = co_await mutex.lock();
      benchmark::DoNotOptimize(guard);
    }
  }());
}
BENCHMARK(BM_UncontendedLockRelease);

// Two coroutines ping-pong the lock: each release hands it to the other, which is resumed
// by a post, while the releaser queues again. One item = one hand-off.
asio::awaitable<void> player(AsyncMutex& mutex, long& handoffs, long total) {
  auto guard = co_await mutex.lock();
  co_await asio::post(co_await asio::this_coro::executor, asio::use_awaitable);
  while (handoffs < total) {
    guard.release();
    guard = co_await mutex.lock();
    ++handoffs;
  }
}

void BM_ContendedHandOff(benchmark::State& state) {
  constexpr long kBatch = 1000;
  MainQueue queue;
  AsyncMutex mutex;
  for (auto _ : state) {
    long handoffs = 0;
    asio::co_spawn(queue.executor(), player(mutex, handoffs, kBatch), asio::detached);
    asio::co_spawn(queue.executor(), player(mutex, handoffs, kBatch), asio::detached);
    queue.poll();
    benchmark::DoNotOptimize(handoffs);
  }
  state.counters["per_handoff"] = benchmark::Counter(
      kBatch, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ContendedHandOff);

}  // namespace

BENCHMARK_MAIN();
