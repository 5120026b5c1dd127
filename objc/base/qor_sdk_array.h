#pragma once

// A fixed-size array of objects (nil allowed), handed out by the SDK, for example by the
// `values` of an enumeration or getStackTrace. Only the SDK and arrayWithSize:init: make one;
// +alloc raises NSGenericException. Unlike the other classes, copy gives a new array, since
// setIndex:value: changes this one.
//
// getIndex: and setIndex:value: raise NSRangeException for an index outside 0..size-1. Belongs
// to the thread that uses it; not thread-safe.

#import "base/qor_sdk_base.h"
#import "base/qor_sdk_iterator.h"

NS_ASSUME_NONNULL_BEGIN

@class Qor_sdkInt;

@interface Qor_sdkArray<T> : Qor_sdkBase {
 @private
  void *_elements;
}
QOR_SDK_FACTORY_ONLY

// An array of `size` elements, element i being init(i), called in index order. Raises
// NSInvalidArgumentException for a negative size or a nil block.
+ (instancetype)arrayWithSize:(int32_t)size init:(T _Nullable (^)(Qor_sdkInt *index))init;

- (T _Nullable)getIndex:(int32_t)index;
- (id<Qor_sdkIterator>)iterator;
- (void)setIndex:(int32_t)index value:(T _Nullable)value;
@property(readonly) int32_t size;
@end

NS_ASSUME_NONNULL_END
