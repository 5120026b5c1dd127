// Round trips through the engine under the Objective-C surface: a host call handed to
// wrapResult with a trivial operation, until its callback has run on the main queue.
#include <benchmark/benchmark.h>

#include <boost/asio.hpp>

#include "objc/core/main_loop_dispatcher.h"
#include "objc/core/wrap_result.h"
#include "qor/runtime/main_queue.h"

namespace {

namespace asio = boost::asio;
using qor::objc::MainLoopDispatcher;
using qor::objc::Outcome;
using qor::objc::TaskScope;
using qor::objc::wrapResult;

asio::awaitable<bool> answerAtOnce() { co_return true; }

// `calls` host calls per iteration, all answered before the next iteration.
void wrapResultRoundTrips(benchmark::State& state, int calls) {
  qor::runtime::MainQueue queue;
  MainLoopDispatcher::Binding binding(queue);
  TaskScope scope;
  long answered = 0;
  for (auto _ : state) {
    for (int i = 0; i < calls; ++i) {
      wrapResult<bool>(
          scope, [&answered](Outcome<bool> o) { answered += o.value(); },
          [] { return answerAtOnce(); });
    }
    queue.poll();
  }
  if (answered != calls * static_cast<long>(state.iterations())) state.SkipWithError("lost one");
  state.SetItemsProcessed(calls * state.iterations());
}

void BM_WrapResultRoundTrip(benchmark::State& state) { wrapResultRoundTrips(state, 1); }
BENCHMARK(BM_WrapResultRoundTrip);

// Many calls in flight at once, as a host firing a burst of checks.
void BM_WrapResultBurstOf100(benchmark::State& state) { wrapResultRoundTrips(state, 100); }
BENCHMARK(BM_WrapResultBurstOf100);

void BM_DispatcherPostAndRun(benchmark::State& state) {
  qor::runtime::MainQueue queue;
  MainLoopDispatcher::Binding binding(queue);
  int ran = 0;
  for (auto _ : state) {
    MainLoopDispatcher::instance().post([&ran] { ++ran; });
    queue.poll();
  }
  benchmark::DoNotOptimize(ran);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DispatcherPostAndRun);

}  // namespace

BENCHMARK_MAIN();
