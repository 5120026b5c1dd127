#import <Foundation/Foundation.h>
#include <gtest/gtest.h>

#include <Block.h>

// Blocks the SDK keeps (a host's callback, a completion handler handed to a host) must really
// move to the heap and carry their C++ captures with them. GNUstep base exports stubs of
// _Block_copy and _Block_release that do neither; the Blocks runtime must come first in the link.

namespace {

struct Counted {
  explicit Counted(int* live) : live(live) { ++*live; }
  Counted(const Counted& other) : live(other.live) { ++*live; }
  ~Counted() { --*live; }
  int* live;
};

TEST(BlocksRuntime, CopyMovesABlockToTheHeapWithItsCppCaptures) {
  int live = 0;
  void (^heap)(void) = nullptr;
  const void* stackAddress = nullptr;
  {
    Counted counted(&live);
    void (^onStack)(void) = ^{
      EXPECT_GT(*counted.live, 0);
    };
    stackAddress = (const void*)onStack;
    const int before = live;
    heap = Block_copy(onStack);
    EXPECT_EQ(live, before + 1) << "the copy did not copy its captures";
  }
  EXPECT_NE((const void*)heap, stackAddress) << "the copy stayed on the stack";
  EXPECT_EQ(live, 1) << "only the heap copy's capture is left";
  heap();
  Block_release(heap);
  EXPECT_EQ(live, 0) << "releasing the copy did not destroy its captures";
}

}  // namespace
