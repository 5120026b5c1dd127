#import "api/qor_sdk_user.h"

#import "api/qor_sdk_dashboard.h"
#import "bridge/data_class.h"

namespace {

const qor::objc::DataClassShape &userShape() {
  using namespace qor::objc;
  static const DataClassShape shape{
      "User",
      {int32Property("id", @selector(id)), objectProperty("name", @selector(name)),
       objectProperty("fullName", @selector(fullName)), objectProperty("email", @selector(email)),
       objectProperty("dashboards", @selector(dashboards)),
       boolProperty("isAccountPayableManager", @selector(isAccountPayableManager)),
       floatProperty("proposalLimit", @selector(proposalLimit)),
       int32Property("proposalCurrencyId", @selector(proposalCurrencyId)),
       int32Property("subscriberId", @selector(subscriberId)),
       int32Property("defaultHvUserSetupId", @selector(defaultHvUserSetupId))}};
  return shape;
}

}  // namespace

@implementation Qor_sdkUser

QOR_DATA_CLASS(userShape())

- (instancetype)initWithId:(int32_t)identifier
                       name:(NSString *)name
                   fullName:(NSString *)fullName
                      email:(NSString *)email
                 dashboards:(NSArray<Qor_sdkDashboard *> *)dashboards
    isAccountPayableManager:(BOOL)isAccountPayableManager
              proposalLimit:(float)proposalLimit
         proposalCurrencyId:(int32_t)proposalCurrencyId
               subscriberId:(int32_t)subscriberId
       defaultHvUserSetupId:(int32_t)defaultHvUserSetupId {
  self = [super init];
  if (self) {
    _id = identifier;
    _name = [name copy];
    _fullName = [fullName copy];
    _email = [email copy];
    // A copy, so that a mutable array the host changes later changes neither value nor hash.
    _dashboards = [dashboards copy];
    _isAccountPayableManager = isAccountPayableManager;
    _proposalLimit = proposalLimit;
    _proposalCurrencyId = proposalCurrencyId;
    _subscriberId = subscriberId;
    _defaultHvUserSetupId = defaultHvUserSetupId;
  }
  return self;
}

- (void)dealloc {
  [_dashboards release];
  [_email release];
  [_fullName release];
  [_name release];
  [super dealloc];
}

- (Qor_sdkUser *)doCopyId:(int32_t)identifier
                       name:(NSString *)name
                   fullName:(NSString *)fullName
                      email:(NSString *)email
                 dashboards:(NSArray<Qor_sdkDashboard *> *)dashboards
    isAccountPayableManager:(BOOL)isAccountPayableManager
              proposalLimit:(float)proposalLimit
         proposalCurrencyId:(int32_t)proposalCurrencyId
               subscriberId:(int32_t)subscriberId
       defaultHvUserSetupId:(int32_t)defaultHvUserSetupId {
  return [[[Qor_sdkUser alloc] initWithId:identifier
                                     name:name
                                 fullName:fullName
                                    email:email
                               dashboards:dashboards
                  isAccountPayableManager:isAccountPayableManager
                            proposalLimit:proposalLimit
                       proposalCurrencyId:proposalCurrencyId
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

- (NSArray<Qor_sdkDashboard *> *)component5 {
  return [self dashboards];
}

- (BOOL)component6 {
  return [self isAccountPayableManager];
}

- (float)component7 {
  return [self proposalLimit];
}

- (int32_t)component8 {
  return [self proposalCurrencyId];
}

- (int32_t)component9 {
  return [self subscriberId];
}

- (int32_t)component10 {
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

- (NSArray<Qor_sdkDashboard *> *)dashboards {
  return _dashboards;
}

- (BOOL)isAccountPayableManager {
  return _isAccountPayableManager;
}

- (float)proposalLimit {
  return _proposalLimit;
}

- (int32_t)proposalCurrencyId {
  return _proposalCurrencyId;
}

- (int32_t)subscriberId {
  return _subscriberId;
}

- (int32_t)defaultHvUserSetupId {
  return _defaultHvUserSetupId;
}

@end
