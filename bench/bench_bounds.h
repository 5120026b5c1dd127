#pragma once

// How a benchmark states the bound of its main figure, so that scripts/bench can print the ratio:
// besides its own counters it reports
//   "ceiling" (the figure must stay at most this) or "floor" (at least this), in the figure's
//   unit, and
//   "ratio", the figure divided by that bound: at most 1 meets a ceiling, at least 1 a floor.
// No other counter may be named "ceiling", "floor" or "ratio".

#include <benchmark/benchmark.h>

namespace qor::bench {

inline void reportCeiling(benchmark::State& state, double figure, double ceiling) {
  state.counters["ceiling"] = ceiling;
  state.counters["ratio"] = figure / ceiling;
}

inline void reportFloor(benchmark::State& state, double figure, double floor) {
  state.counters["floor"] = floor;
  state.counters["ratio"] = figure / floor;
}

}  // namespace qor::bench
