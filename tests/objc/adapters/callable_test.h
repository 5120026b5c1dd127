#pragma once

// The fixture of the callable surface's tests: a main queue bound to the dispatcher (with the
// error lines logged), an autorelease pool per test, and callbacks that record what they get.
// Objective-C++ only; no try/catch and no coroutine here (fake_apis.h has those).

#import <Foundation/Foundation.h>

#include <cstddef>
#include <functional>
#include <vector>

#import "bridge/objc_ref.h"
#include "objc/core/objc_core_test_support.h"
#import "qor_sdk.h"

namespace qor::objc::testing {

class CallableTest : public MainLoopTest {
 protected:
  CallableTest() : pool_([[NSAutoreleasePool alloc] init]) {}
  ~CallableTest() override {
    blocks_.clear();
    [pool_ drain];
  }

  // A callback that appends each result it gets to `results`.
  void (^record())(Qor_sdkHvResult*) {
    std::vector<ObjcRef>* into = &results;
    return keep(^(Qor_sdkHvResult* result) {
      into->push_back(ObjcRef(result));
    });
  }

  // A completion handler that appends (result, error) to `completions`.
  void (^recordCompletion())(id, NSError*) {
    std::vector<std::pair<ObjcRef, ObjcRef>>* into = &completions;
    return keep(^(id result, NSError* error) {
      into->push_back({ObjcRef(result), ObjcRef(error)});
    });
  }

  // `block` kept on the heap until the test ends.
  template <class Block>
  Block keep(Block block) {
    HeldBlock<Block> held(block);
    Block heap = held.get();
    blocks_.push_back(std::function<void()>([held] {}));
    return heap;
  }

  // Runs the queue until `count` results came, then what is ready, so that a second answer
  // would show.
  bool awaitResults(std::size_t count) {
    const bool arrived = runUntil([&] { return results.size() >= count; });
    queue.poll();
    return arrived;
  }

  // nil when there is no such result.
  Qor_sdkHvResult* result(std::size_t i) const {
    return i < results.size() ? results[i].get() : nil;
  }

  std::vector<ObjcRef> results;
  std::vector<std::pair<ObjcRef, ObjcRef>> completions;

 private:
  NSAutoreleasePool* pool_;
  std::vector<std::function<void()>> blocks_;
};

}  // namespace qor::objc::testing
