#pragma once

// One wrapper per SDK object while the host holds it. A wrapper made for a C++ object registers
// itself under the object's address, without being retained, and forgets itself in -dealloc; a
// later crossing of the same C++ object finds it, so the host sees the same pointer. The wrapper
// keeps its C++ object alive, so an address is never reused while it is registered.
//
// Main thread, where wrappers are handed out and released (a mutex guards the table anyway).

#import <Foundation/Foundation.h>

NS_ASSUME_NONNULL_BEGIN

namespace qor::objc {

// The live wrapper of `key` (autoreleased), or nil.
id _Nullable findWrapper(const void* key);

void rememberWrapper(const void* key, id wrapper);

// Forgets `key` if `wrapper` is the one registered under it.
void forgetWrapper(const void* key, id wrapper);

}  // namespace qor::objc

NS_ASSUME_NONNULL_END
