#pragma once

// The base of every exported enumeration. Each entry is one object for the whole process,
// reached through a class method of its enumeration; pointer comparison therefore works, and
// isEqual: is identity. hash is the ordinal and description the name. Any thread.

#import "base/qor_sdk_base.h"
#import "base/qor_sdk_comparable.h"

NS_ASSUME_NONNULL_BEGIN

@interface Qor_sdkEnum : Qor_sdkBase <Qor_sdkComparable> {
 @private
  NSString *_name;
  int32_t _ordinal;
}
QOR_SDK_FACTORY_ONLY

// The entry's declared name, such as "ASSET_FIRST_WORK_ORDER_CREATION".
@property(readonly) NSString *name;
// The position in declaration order, from 0.
@property(readonly) int32_t ordinal;

// The receiver's ordinal minus other's. Raises NSInvalidArgumentException unless other is an
// entry of the receiver's enumeration.
- (int32_t)compareToOther:(id)other;
@end

NS_ASSUME_NONNULL_END
