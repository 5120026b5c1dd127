#pragma once

// How the SDK makes results. Internal.

#import "core/qor_sdk_hv_result.h"

NS_ASSUME_NONNULL_BEGIN

@interface Qor_sdkHvResult (QorPrivate)
// A new success (autoreleased).
+ (Qor_sdkHvResult *)qor_successWithValue:(id _Nullable)value;
// A new failure (autoreleased); `exception` must not be nil.
+ (Qor_sdkHvResult *)qor_failureWithException:(Qor_sdkThrowable *)exception;
@end

NS_ASSUME_NONNULL_END
