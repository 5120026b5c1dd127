#pragma once

// How a benchmark states the bound of its main figure, so that scripts/bench can print the ratio:
// besides its own counters it reports
//   "ceiling" (the figure must stay at most this) or "floor" (at least this), in the figure's
//   unit, and
//   "ratio", the figure divided by that bound: at most 1 meets a ceiling, at least 1 a floor.
// A figure measured beside its peer in the same run states the ratio to that peer as its figure
// and the goal for that ratio as its bound. A second ceiling of the same row (the worst of a
// series beside its median) goes in "worst_ceiling" and "worst_ratio".
// No other counter may be named "ceiling", "floor", "ratio", "worst_ceiling" or "worst_ratio".

#include <benchmark/benchmark.h>

namespace qor::bench {

// The access checks' goal: 100,000 checks a second where the point-read floor makes 190,000 to
// 210,000 in the same run; as the ratio to that floor, which the machine's speed cancels out of,
// at least 100/190.
inline constexpr double kAccessCheckOfFloor = 100'000.0 / 190'000.0;

inline void reportCeiling(benchmark::State& state, double figure, double ceiling) {
  state.counters["ceiling"] = ceiling;
  state.counters["ratio"] = figure / ceiling;
}

inline void reportFloor(benchmark::State& state, double figure, double floor) {
  state.counters["floor"] = floor;
  state.counters["ratio"] = figure / floor;
}

inline void reportWorstCeiling(benchmark::State& state, double figure, double ceiling) {
  state.counters["worst_ceiling"] = ceiling;
  state.counters["worst_ratio"] = figure / ceiling;
}

}  // namespace qor::bench
