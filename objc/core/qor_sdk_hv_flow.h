#pragma once

// A stream of values the SDK hands out (the signed-in user, the subsidiaries), following the
// cached rows; it never ends on its own.
//
// watchBlock: follows the stream for the host: it calls `block` with every value on the main
// thread, one at a time, the first in a later turn (never inside the call), and returns the
// Qor_sdkCloseable that stops it. A watch runs until it is closed, whether or not the host keeps
// the closeable, and independently of the interactor that returned the stream; every watch is
// a collection of its own. A stream that fails ends its watch: the failure is logged (its type,
// never its data) and nothing more is delivered. A nil block starts nothing.
//
// It is also a Qor_sdkFlow (collectCollector:completionHandler:), for code written against
// that protocol; watchBlock: is what hosts use.
//
// Only the SDK makes streams (+alloc raises). Main thread: watchBlock: and
// collectCollector:completionHandler: raise NSGenericException on any other thread.

#import "base/qor_sdk_base.h"
#import "core/qor_sdk_closeable.h"
#import "core/qor_sdk_flow.h"

NS_ASSUME_NONNULL_BEGIN

@interface Qor_sdkHvFlow<T> : Qor_sdkBase <Qor_sdkFlow> {
 @private
  void *_qorCore;
}
QOR_SDK_FACTORY_ONLY
- (id<Qor_sdkCloseable>)watchBlock:(void (^)(T value))block;
@end

NS_ASSUME_NONNULL_END
