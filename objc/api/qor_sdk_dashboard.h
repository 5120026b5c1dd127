#pragma once

// One dashboard of the signed-in user, an element of Qor_sdkUser.dashboards. An immutable record:
// value equality and hash, text "Dashboard(id=1, name=a)". Main thread.

#import "base/qor_sdk_base.h"

NS_ASSUME_NONNULL_BEGIN

@interface Qor_sdkDashboard : Qor_sdkBase {
 @private
  int32_t _id;
  NSString *_name;
}
- (instancetype)initWithId:(int32_t)identifier name:(NSString *)name;
QOR_SDK_INIT_UNAVAILABLE
- (Qor_sdkDashboard *)doCopyId:(int32_t)identifier name:(NSString *)name;
- (int32_t)component1;
- (NSString *)component2;
@property(readonly) int32_t id;
@property(readonly) NSString *name;
@end

NS_ASSUME_NONNULL_END
