#pragma once

// The application settings the host can ask about (the application-setting check).
// Entries in declaration order; each class method returns the same object on every call (see
// Qor_sdkEnum), and `values` returns them all in a new array. Any thread.

#import "base/qor_sdk_array.h"
#import "base/qor_sdk_enum.h"

NS_ASSUME_NONNULL_BEGIN

@interface Qor_sdkAppSettingParams : Qor_sdkEnum
+ (Qor_sdkAppSettingParams *)assetFirstWorkOrderCreation;
+ (Qor_sdkArray<Qor_sdkAppSettingParams *> *)values;
@end

NS_ASSUME_NONNULL_END
