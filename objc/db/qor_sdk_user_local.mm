#import "db/qor_sdk_user_local.h"

#import "bridge/data_class.h"

namespace {

const qor::objc::DataClassShape &userLocalShape() {
  using namespace qor::objc;
  static const DataClassShape shape{
      "UserLocal",
      {int32Property("id", @selector(id)), objectProperty("name", @selector(name)),
       objectProperty("fullName", @selector(fullName)), objectProperty("email", @selector(email)),
       objectProperty("roles", @selector(roles)),
       objectProperty("dashboards", @selector(dashboards)),
       boolProperty("isDashboard", @selector(isDashboard)),
       boolProperty("isUniversalUser", @selector(isUniversalUser)),
       floatProperty("proposalLimit", @selector(proposalLimit)),
       int32Property("proposalCurrencyId", @selector(proposalCurrencyId)),
       boolProperty("isAccountPayableManager", @selector(isAccountPayableManager)),
       boolProperty("isMlpUser", @selector(isMlpUser)),
       boolProperty("eulaSigned", @selector(eulaSigned)),
       int32Property("subscriberId", @selector(subscriberId)),
       int32Property("defaultHvUserSetupId", @selector(defaultHvUserSetupId))}};
  return shape;
}

}  // namespace

@implementation Qor_sdkUserLocal

QOR_ROW_CLASS(userLocalShape())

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
       defaultHvUserSetupId:(int32_t)defaultHvUserSetupId {
  self = [super init];
  if (self) {
    _id = identifier;
    _name = [name copy];
    _fullName = [fullName copy];
    _email = [email copy];
    // A copy, so that a mutable array the host changes later changes neither value nor hash.
    _roles = [roles copy];
    _dashboards = [dashboards copy];
    _isDashboard = isDashboard;
    _isUniversalUser = isUniversalUser;
    _proposalLimit = proposalLimit;
    _proposalCurrencyId = proposalCurrencyId;
    _isAccountPayableManager = isAccountPayableManager;
    _isMlpUser = isMlpUser;
    _eulaSigned = eulaSigned;
    _subscriberId = subscriberId;
    _defaultHvUserSetupId = defaultHvUserSetupId;
  }
  return self;
}

- (void)dealloc {
  [_dashboards release];
  [_roles release];
  [_email release];
  [_fullName release];
  [_name release];
  [super dealloc];
}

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
          defaultHvUserSetupId:(int32_t)defaultHvUserSetupId {
  return [[[Qor_sdkUserLocal alloc] initWithId:identifier
                                          name:name
                                      fullName:fullName
                                         email:email
                                         roles:roles
                                    dashboards:dashboards
                                   isDashboard:isDashboard
                               isUniversalUser:isUniversalUser
                                 proposalLimit:proposalLimit
                            proposalCurrencyId:proposalCurrencyId
                       isAccountPayableManager:isAccountPayableManager
                                     isMlpUser:isMlpUser
                                    eulaSigned:eulaSigned
                                  subscriberId:subscriberId
                          defaultHvUserSetupId:defaultHvUserSetupId] autorelease];
}

- (int32_t)component1 {
  return [self id];
}

- (NSString *)component2 {
  return [self name];
}

- (NSString *)component3 {
  return [self fullName];
}

- (NSString *)component4 {
  return [self email];
}

- (NSArray<Qor_sdkInt *> *)component5 {
  return [self roles];
}

- (NSArray<Qor_sdkDashboardDataLocal *> *)component6 {
  return [self dashboards];
}

- (BOOL)component7 {
  return [self isDashboard];
}

- (BOOL)component8 {
  return [self isUniversalUser];
}

- (float)component9 {
  return [self proposalLimit];
}

- (int32_t)component10 {
  return [self proposalCurrencyId];
}

- (BOOL)component11 {
  return [self isAccountPayableManager];
}

- (BOOL)component12 {
  return [self isMlpUser];
}

- (BOOL)component13 {
  return [self eulaSigned];
}

- (int32_t)component14 {
  return [self subscriberId];
}

- (int32_t)component15 {
  return [self defaultHvUserSetupId];
}

- (int32_t)id {
  return _id;
}

- (NSString *)name {
  return _name;
}

- (NSString *)fullName {
  return _fullName;
}

- (NSString *)email {
  return _email;
}

- (NSArray<Qor_sdkInt *> *)roles {
  return _roles;
}

- (NSArray<Qor_sdkDashboardDataLocal *> *)dashboards {
  return _dashboards;
}

- (BOOL)isDashboard {
  return _isDashboard;
}

- (BOOL)isUniversalUser {
  return _isUniversalUser;
}

- (float)proposalLimit {
  return _proposalLimit;
}

- (int32_t)proposalCurrencyId {
  return _proposalCurrencyId;
}

- (BOOL)isAccountPayableManager {
  return _isAccountPayableManager;
}

- (BOOL)isMlpUser {
  return _isMlpUser;
}

- (BOOL)eulaSigned {
  return _eulaSigned;
}

- (int32_t)subscriberId {
  return _subscriberId;
}

- (int32_t)defaultHvUserSetupId {
  return _defaultHvUserSetupId;
}

@end
