/*
 * Sums the gaps between looks, each capped, into a total that startWait() leaves unchanged.
 */
#include "qor/platform/wait_clock.h"

#include <algorithm>

namespace qor::platform {

WaitClock::Clock::duration WaitClock::startWait() {
  lastLook_ = Clock::now();
  return counted_;
}

WaitClock::Clock::duration WaitClock::look() {
  const auto now = Clock::now();
  if (lastLook_) {
    // A 3 s gap adds only 20 ms.
    counted_ += std::min<Clock::duration>(now - *lastLook_, kLongestCountedGap);
  }
  lastLook_ = now;
  return counted_;
}

}  // namespace qor::platform
