#pragma once

// How the SDK makes arrays. Internal.

#import "base/qor_sdk_array.h"

NS_ASSUME_NONNULL_BEGIN

@interface Qor_sdkArray (QorPrivate)
// A new array (autoreleased) holding `objects` in order.
+ (instancetype)qor_arrayWithObjects:(NSArray *)objects;
@end

NS_ASSUME_NONNULL_END
