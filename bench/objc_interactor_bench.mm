// An access check through the Objective-C surface, from the host's call until its callback has
// run on the main queue, over a C++ QorUserAccess that answers at once; and the same check
// through wrapResult alone, calling the C++ object directly: the surface's own cost is the
// difference.
#include <benchmark/benchmark.h>

#import <Foundation/Foundation.h>

#include <chrono>

#import "adapters/interactor_factory.h"
#include "bench_bounds.h"
#include "objc/core/main_loop_dispatcher.h"
#include "objc/core/wrap_result.h"
#include "objc_bench_user_access.h"
#include "qor/runtime/main_queue.h"

namespace {

using qor::objc::MainLoopDispatcher;
using qor::objc::Outcome;
using qor::objc::TaskScope;

// The goal for checks per second on the main queue.
constexpr double kChecksPerSecondFloor = 50'000;

struct Setting {
  Setting() : pool([[NSAutoreleasePool alloc] init]), binding(queue) {}
  ~Setting() { [pool drain]; }

  NSAutoreleasePool* pool;
  qor::runtime::MainQueue queue;
  MainLoopDispatcher::Binding binding;
  std::shared_ptr<qor::QorUserAccess> api = qor::bench::makeInstantUserAccess();
};

// One check through the interactor, run to its callback.
void interactorCheck(Setting& s, Qor_sdkQorUserAccessInteractor* interactor,
                     void (^callback)(Qor_sdkHvResult*), const long& answered) {
  const long before = answered;
  [interactor isFeatureEnabledFeature:[Qor_sdkFeatureParams badge] callback:callback];
  while (answered == before) s.queue.poll();
}

// The same check through wrapResult, calling the C++ object directly.
void directCheck(Setting& s, TaskScope& scope, long& answered) {
  const long before = answered;
  qor::objc::wrapResult<bool>(
      scope, [&answered](Outcome<bool> o) { answered += o.value() ? 1 : 0; },
      [api = s.api] { return api->isFeatureEnabled(qor::FeatureParams::BADGE); });
  while (answered == before) s.queue.poll();
}

void BM_InteractorFeatureCheck(benchmark::State& state) {
  Setting s;
  Qor_sdkQorUserAccessInteractor* interactor = qor::objc::makeInteractor(s.api);
  long answered = 0;
  long* answeredAt = &answered;
  void (^callback)(Qor_sdkHvResult*) = ^(Qor_sdkHvResult* result) {
    *answeredAt += [[result getOrNull] boolValue] ? 1 : 0;
  };
  for (auto _ : state) interactorCheck(s, interactor, callback, answered);
  if (answered != static_cast<long>(state.iterations())) state.SkipWithError("lost an answer");
  state.SetItemsProcessed(state.iterations());
  const auto perSecond =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["checks_per_s"] = perSecond;
}
BENCHMARK(BM_InteractorFeatureCheck);

void BM_DirectFeatureCheck(benchmark::State& state) {
  Setting s;
  TaskScope scope;
  long answered = 0;
  for (auto _ : state) directCheck(s, scope, answered);
  if (answered != static_cast<long>(state.iterations())) state.SkipWithError("lost an answer");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DirectFeatureCheck);

// Both roads timed side by side in batches, so that the machine's load falls on both alike:
// "overhead" is the interactor's time per check over the direct road's; the checks per second
// through the interactor are measured against their floor.
void BM_InteractorOverDirect(benchmark::State& state) {
  constexpr int kBatch = 200;
  Setting s;
  Qor_sdkQorUserAccessInteractor* interactor = qor::objc::makeInteractor(s.api);
  TaskScope scope;
  long answered = 0;
  long* answeredAt = &answered;
  void (^callback)(Qor_sdkHvResult*) = ^(Qor_sdkHvResult* result) {
    *answeredAt += [[result getOrNull] boolValue] ? 1 : 0;
  };
  std::chrono::nanoseconds throughInteractor{0};
  std::chrono::nanoseconds direct{0};
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kBatch; ++i) interactorCheck(s, interactor, callback, answered);
    auto middle = std::chrono::steady_clock::now();
    for (int i = 0; i < kBatch; ++i) directCheck(s, scope, answered);
    throughInteractor += middle - start;
    direct += std::chrono::steady_clock::now() - middle;
  }
  const double checks = static_cast<double>(state.iterations()) * kBatch;
  const double interactorPerSecond =
      checks / std::chrono::duration<double>(throughInteractor).count();
  state.counters["interactor_checks_per_s"] = interactorPerSecond;
  state.counters["direct_checks_per_s"] = checks / std::chrono::duration<double>(direct).count();
  state.counters["overhead"] =
      static_cast<double>(throughInteractor.count()) / static_cast<double>(direct.count());
  qor::bench::reportFloor(state, interactorPerSecond, kChecksPerSecondFloor);
}
BENCHMARK(BM_InteractorOverDirect);

}  // namespace

BENCHMARK_MAIN();
