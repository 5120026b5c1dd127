#pragma once

// A row of table AppSettingsLocal: the user's application settings. An immutable record: value
// equality and hash; its text is the row's multi-line form ("AppSettingsLocal [", a line
// "  name: value" per field, "]"). Main thread.

#import "base/qor_sdk_base.h"

NS_ASSUME_NONNULL_BEGIN

@interface Qor_sdkAppSettingsLocal : Qor_sdkBase {
 @private
  int32_t _id;
  BOOL _isAssetFirstWorkOrderCreation;
}
- (instancetype)initWithId:(int32_t)identifier
    isAssetFirstWorkOrderCreation:(BOOL)isAssetFirstWorkOrderCreation;
QOR_SDK_INIT_UNAVAILABLE
- (Qor_sdkAppSettingsLocal *)doCopyId:(int32_t)identifier
        isAssetFirstWorkOrderCreation:(BOOL)isAssetFirstWorkOrderCreation;
- (int32_t)component1;
- (BOOL)component2;
@property(readonly) int32_t id;
@property(readonly) BOOL isAssetFirstWorkOrderCreation;
@end

NS_ASSUME_NONNULL_END
