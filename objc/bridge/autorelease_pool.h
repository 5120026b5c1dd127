#pragma once

// An autorelease pool for the length of a C++ scope, for code of ours that C++ may call from
// anywhere (a failure's text asked for on a worker thread, say).

#import <Foundation/Foundation.h>

namespace qor::objc {

class AutoreleasePool {
 public:
  AutoreleasePool() : pool_([[NSAutoreleasePool alloc] init]) {}
  ~AutoreleasePool() { [pool_ drain]; }
  AutoreleasePool(const AutoreleasePool&) = delete;
  AutoreleasePool& operator=(const AutoreleasePool&) = delete;

 private:
  NSAutoreleasePool* pool_;
};

}  // namespace qor::objc
