#pragma once

#include <chrono>
#include <optional>

namespace qor::platform {

// How long a waiter has waited for a lock, counted as time it could run: the time between two
// of its looks counts at most kLongestCountedGap. A waiter that was stopped (suspended, under a
// debugger) or put aside by a busy scheduler between two looks finds its wait about as it left
// it, so it does not give up at its first try after it runs again; a holder that never lets go
// still makes it give up once its looks, a millisecond or so apart, add up to its bound. So a
// waiter the device starves of CPU waits longer than its bound in wall time.
//
// One clock can serve several waits (the lock waits of one store change): it counts them all,
// and nothing of the work between them (startWait). Not thread-safe; one waiter's.
class WaitClock {
 public:
  using Clock = std::chrono::steady_clock;

  // Longer than a live waiter's step between two looks on a loaded device (a pause of at most a
  // millisecond), far shorter than any stop.
  static constexpr std::chrono::milliseconds kLongestCountedGap{20};

  // Starts one of the waits this clock counts: the time since its last look was spent on other
  // work (a write between two lock waits), not waiting, and counts nothing. Returns the time
  // counted so far.
  Clock::duration startWait();
  // Notes a look now; the first look starts the count. Returns the time counted so far.
  Clock::duration look();
  Clock::duration counted() const { return counted_; }

 private:
  std::optional<Clock::time_point> lastLook_;
  Clock::duration counted_{};
};

}  // namespace qor::platform
