#import <Foundation/Foundation.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "objc/core/main_loop_dispatcher.h"
#include "objc/core/objc_core_test_support.h"
#import "objc/support/objc_test.h"
#import "qor_sdk.h"

// The host's run functions of the main queue.

namespace qor::objc::testing {
namespace {

class MainQueueRunning : public MainLoopTest {
 protected:
  MainQueueRunning() : pool_([[NSAutoreleasePool alloc] init]) {}
  ~MainQueueRunning() override { [pool_ drain]; }

 private:
  NSAutoreleasePool* pool_;
};

void post(std::function<void()> step) { MainLoopDispatcher::instance().post(std::move(step)); }

TEST_F(MainQueueRunning, RunsUntilTheConditionHoldsOrTheTimeOutPasses) {
  int ran = 0;
  int* counter = &ran;
  post([] {});
  MainLoopDispatcher::instance().resumeAfterDelay(20, [&ran] { ++ran; });
  EXPECT_EQ(Qor_sdkRunMainQueueUntil(
                ^BOOL {
                  return *counter == 1 ? YES : NO;
                },
                10.0),
            YES);
  EXPECT_EQ(Qor_sdkRunMainQueueUntil(
                ^BOOL {
                  return NO;
                },
                0.02),
            NO);
  // No time at all: the condition is asked, nothing waits.
  for (NSTimeInterval none : {0.0, -1.0, static_cast<double>(NAN)}) {
    EXPECT_EQ(Qor_sdkRunMainQueueUntil(
                  ^BOOL {
                    return NO;
                  },
                  none),
              NO);
  }
}

TEST_F(MainQueueRunning, RunningForAWhileRunsWhatIsReadyAndWhatComesDue) {
  int ran = 0;
  post([&ran] {
    ++ran;
    post([&ran] { ++ran; });
  });
  Qor_sdkRunMainQueueFor(0);
  EXPECT_EQ(ran, 2);
  int late = 0;
  MainLoopDispatcher::instance().resumeAfterDelay(1, [&ran] { ++ran; });
  MainLoopDispatcher::instance().resumeAfterDelay(60'000, [&late] { ++late; });
  Qor_sdkRunMainQueueFor(0.2);
  EXPECT_EQ(ran, 3);
  EXPECT_EQ(late, 0);
}

TEST_F(MainQueueRunning, AnExceptionOfTheConditionEndsTheRunAndReachesTheCaller) {
  int ran = 0;
  post([&ran] { ++ran; });
  post([&ran] { ++ran; });
  __block int asked = 0;
  NSException* failure = raised(^{
    Qor_sdkRunMainQueueUntil(
        ^BOOL {
          if (++asked == 2) [NSException raise:@"HostFailure" format:@"from the condition"];
          return NO;
        },
        10.0);
  });
  EXPECT_EQ(str([failure name]), "HostFailure");
  EXPECT_EQ(ran, 1);
  Qor_sdkRunMainQueueFor(0);  // the queue is still usable
  EXPECT_EQ(ran, 2);
}

// The queue's steps belong to the main thread: a run from another thread, while the main thread
// runs it too, is refused before it runs or asks anything, and every step runs once, on the main
// thread.
TEST_F(MainQueueRunning, RunningFromAnotherThreadRaisesAndRunsNothingThere) {
  constexpr int kSteps = 1000;
  Qor_sdkRunMainQueueFor(0);  // run on the main thread first, as a host does
  NSThread* mainThread = [NSThread currentThread];
  std::vector<int> runs(kSteps, 0);
  std::atomic<int> ranElsewhere{0};
  int ranTotal = 0;
  for (int i = 0; i < kSteps; ++i) {
    post([&, i] {
      if ([NSThread currentThread] != mainThread) {
        ++ranElsewhere;
        return;
      }
      ++runs[i];
      ++ranTotal;
    });
  }
  std::atomic<bool> started{false};
  std::atomic<bool> finished{false};
  std::atomic<bool> askedElsewhere{false};
  std::atomic<bool>* asked = &askedElsewhere;
  std::vector<std::string> refusals;
  std::thread other([&] {
    NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
    started = true;
    BOOL (^neverDone)(void) = ^BOOL {
      *asked = true;
      return NO;
    };
    BOOL (^noCondition)(void) = nil;
    for (NSException* exception : {raised(^{
                                     Qor_sdkRunMainQueueFor(0);
                                   }),
                                   raised(^{
                                     Qor_sdkRunMainQueueFor(0.05);
                                   }),
                                   raised(^{
                                     Qor_sdkRunMainQueueUntil(neverDone, 0.05);
                                   }),
                                   raised(^{
                                     Qor_sdkRunMainQueueUntil(noCondition, 0);
                                   })}) {
      refusals.push_back(exception == nil ? "not refused"
                                          : str([exception name]) + ": " + str([exception reason]));
    }
    [pool drain];
    finished = true;
  });
  while (!started) std::this_thread::yield();
  int* total = &ranTotal;
  std::atomic<bool>* otherFinished = &finished;
  EXPECT_EQ(Qor_sdkRunMainQueueUntil(
                ^BOOL {
                  return *total == kSteps && otherFinished->load() ? YES : NO;
                },
                10.0),
            YES);
  other.join();

  EXPECT_EQ(ranElsewhere, 0);
  EXPECT_FALSE(askedElsewhere);
  EXPECT_EQ(ranTotal, kSteps);
  EXPECT_EQ(std::count(runs.begin(), runs.end(), 1), kSteps);
  const std::string onlyMain = " is supported only on the main thread";
  EXPECT_EQ(refusals, (std::vector<std::string>{
                          "NSGenericException: Qor_sdkRunMainQueueFor" + onlyMain,
                          "NSGenericException: Qor_sdkRunMainQueueFor" + onlyMain,
                          "NSGenericException: Qor_sdkRunMainQueueUntil" + onlyMain,
                          "NSGenericException: Qor_sdkRunMainQueueUntil" + onlyMain,
                      }));
}

// No queue of a test's own: the functions run the process's main queue, where the SDK's steps
// go.
TEST(ProcessMainQueue, RunsTheStepsTheSdkPostsWhenNoQueueIsBound) {
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  bool ran = false;
  bool* flag = &ran;
  post([&ran] { ran = true; });
  EXPECT_EQ(Qor_sdkRunMainQueueUntil(
                ^BOOL {
                  return *flag ? YES : NO;
                },
                10.0),
            YES);
  [pool drain];
}

}  // namespace
}  // namespace qor::objc::testing
