#pragma once

// The value of an operation that has no result of its own: one object for the whole process,
// delivered where an object is required (never nil). Its text is "Unit". Any thread.

#import "base/qor_sdk_base.h"

NS_ASSUME_NONNULL_BEGIN

@interface Qor_sdkUnit : Qor_sdkBase
QOR_SDK_FACTORY_ONLY
+ (Qor_sdkUnit *)unit;
@end

NS_ASSUME_NONNULL_END
