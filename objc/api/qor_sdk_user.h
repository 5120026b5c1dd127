#pragma once

// The signed-in user's profile, the value of the user stream. An immutable record: value
// equality and hash (proposalLimit by its bit pattern, so 0.0 and -0.0 differ and a NaN equals
// the same NaN), text "User(id=..., dashboards=[Dashboard(...), ...], ...)". The dashboards are
// Qor_sdkDashboard objects; an array passed in is copied, so changing it later changes nothing
// here. Main thread.

#import "base/qor_sdk_base.h"

NS_ASSUME_NONNULL_BEGIN

@class Qor_sdkDashboard;

@interface Qor_sdkUser : Qor_sdkBase {
 @private
  int32_t _id;
  NSString *_name;
  NSString *_fullName;
  NSString *_email;
  NSArray<Qor_sdkDashboard *> *_dashboards;
  BOOL _isAccountPayableManager;
  float _proposalLimit;
  int32_t _proposalCurrencyId;
  int32_t _subscriberId;
  int32_t _defaultHvUserSetupId;
}
- (instancetype)initWithId:(int32_t)identifier
                       name:(NSString *)name
                   fullName:(NSString *)fullName
                      email:(NSString *)email
                 dashboards:(NSArray<Qor_sdkDashboard *> *)dashboards
    isAccountPayableManager:(BOOL)isAccountPayableManager
              proposalLimit:(float)proposalLimit
         proposalCurrencyId:(int32_t)proposalCurrencyId
               subscriberId:(int32_t)subscriberId
       defaultHvUserSetupId:(int32_t)defaultHvUserSetupId;
QOR_SDK_INIT_UNAVAILABLE
- (Qor_sdkUser *)doCopyId:(int32_t)identifier
                       name:(NSString *)name
                   fullName:(NSString *)fullName
                      email:(NSString *)email
                 dashboards:(NSArray<Qor_sdkDashboard *> *)dashboards
    isAccountPayableManager:(BOOL)isAccountPayableManager
              proposalLimit:(float)proposalLimit
         proposalCurrencyId:(int32_t)proposalCurrencyId
               subscriberId:(int32_t)subscriberId
       defaultHvUserSetupId:(int32_t)defaultHvUserSetupId;
- (int32_t)component1;
- (NSString *)component2;
- (NSString *)component3;
- (NSString *)component4;
- (NSArray<Qor_sdkDashboard *> *)component5;
- (BOOL)component6;
- (float)component7;
- (int32_t)component8;
- (int32_t)component9;
- (int32_t)component10;
@property(readonly) int32_t id;
@property(readonly) NSString *name;
@property(readonly) NSString *fullName;
@property(readonly) NSString *email;
@property(readonly) NSArray<Qor_sdkDashboard *> *dashboards;
@property(readonly) BOOL isAccountPayableManager;
@property(readonly) float proposalLimit;
@property(readonly) int32_t proposalCurrencyId;
@property(readonly) int32_t subscriberId;
@property(readonly) int32_t defaultHvUserSetupId;
@end

NS_ASSUME_NONNULL_END
