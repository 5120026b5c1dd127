#pragma once

// A row of table UserLocal: the signed-in user's profile. An immutable record: value equality
// and hash (proposalLimit by its bit pattern, so 0.0 and -0.0 differ and a NaN equals the same
// NaN; the lists element by element); its text is the row's multi-line form ("UserLocal [", a
// line "  name: value" per field, "]"). roles holds Qor_sdkInt (any NSNumber is accepted),
// dashboards Qor_sdkDashboardDataLocal; the arrays passed in are copied. Main thread.

#import "base/qor_sdk_base.h"

NS_ASSUME_NONNULL_BEGIN

@class Qor_sdkDashboardDataLocal;
@class Qor_sdkInt;

@interface Qor_sdkUserLocal : Qor_sdkBase {
 @private
  int32_t _id;
  NSString *_name;
  NSString *_fullName;
  NSString *_email;
  NSArray<Qor_sdkInt *> *_roles;
  NSArray<Qor_sdkDashboardDataLocal *> *_dashboards;
  BOOL _isDashboard;
  BOOL _isUniversalUser;
  float _proposalLimit;
  int32_t _proposalCurrencyId;
  BOOL _isAccountPayableManager;
  BOOL _isMlpUser;
  BOOL _eulaSigned;
  int32_t _subscriberId;
  int32_t _defaultHvUserSetupId;
}
- (instancetype)initWithId:(int32_t)identifier
                       name:(NSString *)name
                   fullName:(NSString *)fullName
                      email:(NSString *)email
                      roles:(NSArray<Qor_sdkInt *> *)roles
                 dashboards:(NSArray<Qor_sdkDashboardDataLocal *> *)dashboards
                isDashboard:(BOOL)isDashboard
            isUniversalUser:(BOOL)isUniversalUser
              proposalLimit:(float)proposalLimit
         proposalCurrencyId:(int32_t)proposalCurrencyId
    isAccountPayableManager:(BOOL)isAccountPayableManager
                  isMlpUser:(BOOL)isMlpUser
                 eulaSigned:(BOOL)eulaSigned
               subscriberId:(int32_t)subscriberId
       defaultHvUserSetupId:(int32_t)defaultHvUserSetupId;
QOR_SDK_INIT_UNAVAILABLE
- (Qor_sdkUserLocal *)doCopyId:(int32_t)identifier
                          name:(NSString *)name
                      fullName:(NSString *)fullName
                         email:(NSString *)email
                         roles:(NSArray<Qor_sdkInt *> *)roles
                    dashboards:(NSArray<Qor_sdkDashboardDataLocal *> *)dashboards
                   isDashboard:(BOOL)isDashboard
               isUniversalUser:(BOOL)isUniversalUser
                 proposalLimit:(float)proposalLimit
            proposalCurrencyId:(int32_t)proposalCurrencyId
       isAccountPayableManager:(BOOL)isAccountPayableManager
                     isMlpUser:(BOOL)isMlpUser
                    eulaSigned:(BOOL)eulaSigned
                  subscriberId:(int32_t)subscriberId
          defaultHvUserSetupId:(int32_t)defaultHvUserSetupId;
- (int32_t)component1;
- (NSString *)component2;
- (NSString *)component3;
- (NSString *)component4;
- (NSArray<Qor_sdkInt *> *)component5;
- (NSArray<Qor_sdkDashboardDataLocal *> *)component6;
- (BOOL)component7;
- (BOOL)component8;
- (float)component9;
- (int32_t)component10;
- (BOOL)component11;
- (BOOL)component12;
- (BOOL)component13;
- (int32_t)component14;
- (int32_t)component15;
@property(readonly) int32_t id;
@property(readonly) NSString *name;
@property(readonly) NSString *fullName;
@property(readonly) NSString *email;
@property(readonly) NSArray<Qor_sdkInt *> *roles;
@property(readonly) NSArray<Qor_sdkDashboardDataLocal *> *dashboards;
@property(readonly) BOOL isDashboard;
@property(readonly) BOOL isUniversalUser;
@property(readonly) float proposalLimit;
@property(readonly) int32_t proposalCurrencyId;
@property(readonly) BOOL isAccountPayableManager;
@property(readonly) BOOL isMlpUser;
@property(readonly) BOOL eulaSigned;
@property(readonly) int32_t subscriberId;
@property(readonly) int32_t defaultHvUserSetupId;
@end

NS_ASSUME_NONNULL_END
