#import "core/qor_sdk_main_queue.h"

#include <chrono>
#include <cmath>

#include "objc/core/main_loop_dispatcher.h"

namespace {

// A century: far beyond any wait, and its nanoseconds added to the clock stay in range.
constexpr double kLongestRunSeconds = 100.0 * 365 * 24 * 3600;

std::chrono::milliseconds runTime(NSTimeInterval seconds) {
  if (!(seconds > 0)) return std::chrono::milliseconds::zero();
  const double clamped = std::fmin(seconds, kLongestRunSeconds);
  return std::chrono::milliseconds(static_cast<int64_t>(std::ceil(clamped * 1000)));
}

qor::runtime::MainQueue &mainQueue() {
  return qor::objc::MainLoopDispatcher::instance().mainQueue();
}

// The steps of the queue belong to the main thread: a run elsewhere would race them.
void requireMainThreadToRun(const char *function) {
  if (![NSThread isMainThread]) {
    [NSException raise:NSGenericException
                format:@"%s is supported only on the main thread", function];
  }
}

}  // namespace

BOOL Qor_sdkRunMainQueueUntil(BOOL (^done)(void), NSTimeInterval timeout) {
  requireMainThreadToRun("Qor_sdkRunMainQueueUntil");
  if (done == nil) {
    Qor_sdkRunMainQueueFor(timeout);
    return NO;
  }
  NSException *raised = nil;
  const bool held = mainQueue().runUntil(
      [done, &raised]() -> bool {
        if (raised != nil) return true;
        NSAutoreleasePool *pool = [[NSAutoreleasePool alloc] init];
        bool answer = false;
        @try {
          answer = done() != NO;
        } @catch (NSException *exception) {
          // Kept past the pool; raised again once the queue is left, not inside its frames.
          raised = [exception retain];
        }
        [pool drain];
        return answer || raised != nil;
      },
      runTime(timeout));
  if (raised != nil) [[raised autorelease] raise];
  return held ? YES : NO;
}

void Qor_sdkRunMainQueueFor(NSTimeInterval interval) {
  requireMainThreadToRun("Qor_sdkRunMainQueueFor");
  const auto length = runTime(interval);
  if (length == std::chrono::milliseconds::zero()) {
    mainQueue().poll();
    return;
  }
  mainQueue().runUntil([] { return false; }, length);
}
