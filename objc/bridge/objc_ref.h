#pragma once

// Objective-C objects and blocks held by C++ code (captured by a std::function, carried in a
// std::any or an Outcome): every copy holds its own reference, released when the copy goes.
// For Objective-C++ files only. Main thread, like the objects they hold.

#import <Foundation/Foundation.h>

#include <Block.h>

#include <utility>

namespace qor::objc {

class ObjcRef {
 public:
  ObjcRef() = default;
  explicit ObjcRef(id object) : object_([object retain]) {}
  ObjcRef(const ObjcRef& other) : object_([other.object_ retain]) {}
  ObjcRef(ObjcRef&& other) noexcept : object_(std::exchange(other.object_, nil)) {}
  ObjcRef& operator=(ObjcRef other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }
  ~ObjcRef() { [object_ release]; }

  id get() const { return object_; }

 private:
  id object_ = nil;
};

// A block copied to the heap (a nil block stays nil).
template <class Block>
class HeldBlock {
 public:
  explicit HeldBlock(Block block) : block_(copied(block)) {}
  HeldBlock(const HeldBlock& other) : block_(copied(other.block_)) {}
  HeldBlock(HeldBlock&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
  HeldBlock& operator=(HeldBlock other) noexcept {
    std::swap(block_, other.block_);
    return *this;
  }
  ~HeldBlock() {
    if (block_ != nullptr) Block_release(block_);
  }

  Block get() const { return block_; }

 private:
  static Block copied(Block block) {
    if (block == nullptr) return nullptr;
    return Block_copy(block);
  }

  Block block_;
};

}  // namespace qor::objc
