#pragma once

// One dashboard entry of the stored user row's dashboards column (Qor_sdkUserLocal.dashboards),
// as its column adapter converts it. An immutable record: value equality and hash, text
// "DashboardDataLocal(id=1, name=Main)". JSON body {"id":1,"name":"Main"} through the
// companion's serializer. Main thread.
//
// Qor_sdkDashboardDataLocalCompanion: one object for the process (+companion); its serializer is
// made on first use and is the same object on every call. Any thread.

#import "base/qor_sdk_base.h"
#import "data/qor_sdk_json_serializer.h"

NS_ASSUME_NONNULL_BEGIN

@interface Qor_sdkDashboardDataLocal : Qor_sdkBase {
 @private
  int32_t _id;
  NSString *_name;
}
- (instancetype)initWithId:(int32_t)identifier name:(NSString *)name;
QOR_SDK_INIT_UNAVAILABLE
- (Qor_sdkDashboardDataLocal *)doCopyId:(int32_t)identifier name:(NSString *)name;
- (int32_t)component1;
- (NSString *)component2;
// The dashboard's setup id.
@property(readonly) int32_t id;
@property(readonly) NSString *name;
@end

@interface Qor_sdkDashboardDataLocalCompanion : Qor_sdkBase
QOR_SDK_FACTORY_ONLY
+ (instancetype)companion;
- (id<Qor_sdkJsonSerializer>)serializer;
@end

NS_ASSUME_NONNULL_END
