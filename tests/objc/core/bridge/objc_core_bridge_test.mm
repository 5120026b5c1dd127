#import <Foundation/Foundation.h>
#include <gtest/gtest.h>

#include <any>
#include <optional>
#include <string>
#include <vector>

#include "objc/core/bridge/bridge_operations.h"
#include "objc/core/flow_watch.h"
#include "objc/core/objc_core_test_support.h"
#include "objc/core/wrap_result.h"

// Drives the engine the way the Objective-C surface does: host blocks copied to the heap and
// wrapped in C++ callables, failures received as values, never caught here (an Objective-C++
// file cannot catch a C++ exception), NSExceptions from host blocks left to the engine.

// Counts its deallocations, to see when the autorelease pool holding it is drained.
@interface QorCoreDeallocProbe : NSObject {
  int* deallocs_;
}
- (id)initCounting:(int*)deallocs;
@end

@implementation QorCoreDeallocProbe
- (id)initCounting:(int*)deallocs {
  self = [super init];
  if (self) deallocs_ = deallocs;
  return self;
}
- (void)dealloc {
  if (deallocs_ != nullptr) ++*deallocs_;
  [super dealloc];
}
@end

namespace qor::objc {
namespace {

using testing::answerAfterATurn;
using testing::countingForever;
using testing::failAfterATurn;

// A host block copied to the heap, as the surface keeps one while a call is pending; each copy
// of the holder (so of the C++ callable that captures it) holds a reference.
template <class Block>
class HeldBlock {
 public:
  explicit HeldBlock(Block block) : block_(Block_copy(block)) {}
  HeldBlock(const HeldBlock& other) : block_(Block_copy(other.block_)) {}
  HeldBlock& operator=(const HeldBlock&) = delete;
  ~HeldBlock() { Block_release(block_); }

  Block get() const { return block_; }

 private:
  Block block_;
};

class ObjcBridgeTest : public testing::MainLoopTest {
 protected:
  ObjcBridgeTest() : pool_([[NSAutoreleasePool alloc] init]) {}
  ~ObjcBridgeTest() override { [pool_ release]; }

 private:
  NSAutoreleasePool* pool_;
};

typedef void (^ResultBlock)(BOOL isFailure);

TEST_F(ObjcBridgeTest, AFailureOfACppOperationReachesTheBlockAsAValue) {
  TaskScope scope;
  const auto failure = testing::makeSdkFailure();
  int calls = 0;
  int* callsAt = &calls;
  BOOL sawFailure = NO;
  BOOL* sawFailureAt = &sawFailure;
  bool sameObject = false;
  auto held = HeldBlock<ResultBlock>(^(BOOL isFailure) {
    ++*callsAt;
    *sawFailureAt = isFailure;
  });
  wrapResult<bool>(
      scope,
      [held, failure, &sameObject](Outcome<bool> outcome) {
        sameObject = outcome.failure() == failure;
        held.get()(outcome.isSuccess() ? NO : YES);
      },
      [failure] { return failAfterATurn(failure); });
  EXPECT_EQ(calls, 0) << "the block ran inside the call";
  ASSERT_TRUE(runUntil([&] { return calls > 0; }));
  queue.poll();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(sawFailure);
  EXPECT_TRUE(sameObject) << "the block's failure is not the object the operation raised";
}

// Whatever a host block raises stops in the engine: the callback is not called again, nothing
// reaches the run loop, and only the exception's name is logged.
TEST_F(ObjcBridgeTest, AnExceptionRaisedByAHostBlockIsContained) {
  struct Case {
    void (^raise)(void);
    std::string name;
  };
  const Case cases[] = {{^{
      [NSException raise:@"QorHostBlockException" format:@"secret-token-6"];
}
, "QorHostBlockException"
}
, {^{
      @throw [[[QorCoreDeallocProbe alloc] initCounting:nullptr] autorelease];
}
, "QorCoreDeallocProbe"
}
,
}
;
TaskScope scope;
std::vector<std::string> expected;
for (const auto& c : cases) {
  int calls = 0;
  HeldBlock<void (^)(void)> raise(c.raise);
  wrapResult<bool>(
      scope,
      [raise, &calls](Outcome<bool>) {
        ++calls;
        raise.get()();
      },
      [] { return answerAfterATurn(true); });
  bool later = false;
  wrapResult<bool>(
      scope, [&later](Outcome<bool> o) { later = o.isSuccess(); },
      [] { return answerAfterATurn(true); });
  ASSERT_TRUE(runUntil([&] { return later; }));
  queue.poll();
  EXPECT_EQ(calls, 1);
  expected.push_back("Stopped an Objective-C exception raised by a result callback: " + c.name);
}
EXPECT_EQ(errors(), expected);
}

TEST_F(ObjcBridgeTest, EveryStepDrainsItsOwnAutoreleasePool) {
  int deallocs = 0;
  int* deallocsAt = &deallocs;
  MainLoopDispatcher::instance().post(
      [deallocsAt] { [[[QorCoreDeallocProbe alloc] initCounting:deallocsAt] autorelease]; });
  TaskScope scope;
  bool answered = false;
  wrapResult<bool>(
      scope,
      [deallocsAt, &answered](Outcome<bool>) {
        [[[QorCoreDeallocProbe alloc] initCounting:deallocsAt] autorelease];
        answered = true;
      },
      [] { return answerAfterATurn(true); });
  ASSERT_TRUE(runUntil([&] { return answered; }));
  // The test's own pool is still open: only the steps' pools can have released them.
  EXPECT_EQ(deallocs, 2);
}

// The surface's stream watch: values reach the block one by one; the block closes its own watch,
// or raises, and either way no value follows.
TEST_F(ObjcBridgeTest, AWatchCallsItsBlockUntilTheBlockClosesItOrRaises) {
  std::vector<int> closing;
  std::vector<int> raising;
  std::vector<int>* closingAt = &closing;
  std::vector<int>* raisingAt = &raising;
  std::optional<Closeable> closeable;
  std::optional<Closeable>* closeableAt = &closeable;
  typedef void (^ValueBlock)(int value);
  auto closingBlock = HeldBlock<ValueBlock>(^(int value) {
    closingAt->push_back(value);
    if (value == 2) (*closeableAt)->close();
  });
  auto raisingBlock = HeldBlock<ValueBlock>(^(int value) {
    raisingAt->push_back(value);
    if (value == 3) [NSException raise:NSInvalidArgumentException format:@"secret-token-7"];
  });
  closeable = watch<std::any>(countingForever(), [closingBlock](const std::any& v) {
    closingBlock.get()(std::any_cast<int>(v));
  });
  watch<std::any>(countingForever(),
                  [raisingBlock](const std::any& v) { raisingBlock.get()(std::any_cast<int>(v)); });
  EXPECT_TRUE(closing.empty());
  int turns = 0;
  ASSERT_TRUE(runUntil([&] {
    MainLoopDispatcher::instance().post([&turns] { ++turns; });
    return turns > 20;
  }));
  EXPECT_EQ(closing, (std::vector<int>{1, 2}));
  EXPECT_EQ(raising, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(errors(), (std::vector<std::string>{
                          "Stopped an Objective-C exception raised by a stream watcher: "
                          "NSInvalidArgumentException"}));
}

// Breaks the rule that Objective-C exceptions stop in the .mm file that sent the message: the
// engine still answers once, with a failure of its own.
TEST_F(ObjcBridgeTest, AnOperationThatRaisesAnNSExceptionStillAnswersOnce) {
  TaskScope scope;
  int calls = 0;
  bool foreign = false;
  wrapResult<bool>(
      scope,
      [&](Outcome<bool> outcome) {
        ++calls;
        foreign = testing::isForeignException(outcome.failure());
      },
      [] {
        return testing::failBeforeStarting(
            [] { [NSException raise:@"QorHostApiException" format:@"secret-token-8"]; });
      });
  ASSERT_TRUE(runUntil([&] { return calls > 0; }));
  queue.poll();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(foreign);
  EXPECT_TRUE(errors().empty());
}

}  // namespace
}  // namespace qor::objc
