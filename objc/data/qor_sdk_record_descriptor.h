#pragma once

// What a JSON serializer knows of its class (see data/qor_sdk_json_serializer.h): the serial
// name and, in declaration order, each element's JSON key and whether it may be absent when
// reading. elementKeyIndex: and isElementOptionalIndex: raise NSRangeException for an index
// outside 0..elementCount-1. Made by the SDK only; immutable; any thread.

#import "base/qor_sdk_base.h"

NS_ASSUME_NONNULL_BEGIN

@interface Qor_sdkRecordDescriptor : Qor_sdkBase {
 @private
  NSString *_serialName;
  NSArray<NSString *> *_keys;
  NSArray<NSNumber *> *_optional;
}
QOR_SDK_FACTORY_ONLY
@property(readonly) NSString *serialName;
@property(readonly) int32_t elementCount;
- (NSString *)elementKeyIndex:(int32_t)index;
- (BOOL)isElementOptionalIndex:(int32_t)index;
@end

NS_ASSUME_NONNULL_END
