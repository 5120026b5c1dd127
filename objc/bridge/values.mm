#import "bridge/values.h"

#import "bridge/data/data_values.h"
#import "bridge/enum_entries.h"

namespace qor::objc {
namespace {

template <class T>
T* expect(id _Nullable object, Class cls) {
  return static_cast<T*>(expectKind(object, cls));
}

}  // namespace

Qor_sdkDashboard* toObjc(const Dashboard& dashboard) {
  return [[[Qor_sdkDashboard alloc] initWithId:dashboard.id
                                          name:toObjc(dashboard.name)] autorelease];
}

Qor_sdkSubscriber* toObjc(const Subscriber& subscriber) {
  return [[[Qor_sdkSubscriber alloc] initWithId:subscriber.id
                                           name:toObjc(subscriber.name)
                                    description:toObjc(subscriber.description)
                                      isCurrent:subscriber.isCurrent] autorelease];
}

NSArray<Qor_sdkSubscriber*>* toObjc(const std::vector<Subscriber>& subscribers) {
  NSMutableArray* out = [NSMutableArray arrayWithCapacity:subscribers.size()];
  for (const Subscriber& subscriber : subscribers) [out addObject:toObjc(subscriber)];
  return [[out copy] autorelease];
}

Qor_sdkUser* toObjc(const User& user) {
  NSMutableArray* dashboards = [NSMutableArray arrayWithCapacity:user.dashboards.size()];
  for (const Dashboard& dashboard : user.dashboards) [dashboards addObject:toObjc(dashboard)];
  return [[[Qor_sdkUser alloc] initWithId:user.id
                                     name:toObjc(user.name)
                                 fullName:toObjc(user.fullName)
                                    email:toObjc(user.email)
                               dashboards:dashboards
                  isAccountPayableManager:user.isAccountPayableManager
                            proposalLimit:user.proposalLimit
                       proposalCurrencyId:user.proposalCurrencyId
                             subscriberId:user.subscriberId
                     defaultHvUserSetupId:user.defaultHvUserSetupId] autorelease];
}

Qor_sdkQorSdkToken* toObjc(const QorSdkToken& token) {
  return [[[Qor_sdkQorSdkToken alloc] initWithToken:toObjc(token.token)
                                      authorization:toObjc(token.authorization)] autorelease];
}

Qor_sdkConfigurationBaseUrlsParams* toObjc(const ConfigurationBaseUrlsParams& params) {
  return [[[Qor_sdkConfigurationBaseUrlsParams alloc]
      initWithHvUnAuthorizedUrl:toObjc(params.hvUnAuthorizedUrl)
             hvAuthorizationUrl:toObjc(params.hvAuthorizationUrl)
                hvAuthorizedUrl:toObjc(params.hvAuthorizedUrl)
            jwtAuthorizationUrl:toObjc(params.jwtAuthorizationUrl)] autorelease];
}

Qor_sdkConfigurationMigrationParams* toObjc(const ConfigurationMigrationParams& params) {
  return [[[Qor_sdkConfigurationMigrationParams alloc]
      initWithMigrationType:toObjc(params.migrationType)
                      token:toObjc(params.token)
                  tokenType:toObjc(params.tokenType)
               refreshToken:toObjc(params.refreshToken)
         defaultSubscribeId:params.defaultSubscribeId] autorelease];
}

Qor_sdkSsoAuthState* toObjc(const SsoAuthState& state) {
  if (const SsoAuthState::SsoUrl* url = state.ssoUrl()) {
    return [[[Qor_sdkSsoAuthStateSsoUrl alloc] initWithUrl:toObjc(url->url)] autorelease];
  }
  return [Qor_sdkSsoAuthStateSsoClientRegistrationSuccessful ssoClientRegistrationSuccessful];
}

Qor_sdkFeatureParams* toObjc(FeatureParams entry) {
  return enumEntry([Qor_sdkFeatureParams class], entry);
}

Qor_sdkUserPermissionParams* toObjc(UserPermissionParams entry) {
  return enumEntry([Qor_sdkUserPermissionParams class], entry);
}

Qor_sdkAppSettingParams* toObjc(AppSettingParams entry) {
  return enumEntry([Qor_sdkAppSettingParams class], entry);
}

Qor_sdkMigrationTokenTypeParams* toObjc(MigrationTokenTypeParams entry) {
  return enumEntry([Qor_sdkMigrationTokenTypeParams class], entry);
}

Dashboard toCpp(Qor_sdkDashboard* dashboard) {
  expect<Qor_sdkDashboard>(dashboard, [Qor_sdkDashboard class]);
  return {[dashboard id], toCpp([dashboard name])};
}

Subscriber toCpp(Qor_sdkSubscriber* subscriber) {
  expect<Qor_sdkSubscriber>(subscriber, [Qor_sdkSubscriber class]);
  return {[subscriber id],
          toCpp([subscriber name]),
          toCpp([subscriber description_]),
          [subscriber isCurrent] != NO};
}

std::vector<Subscriber> toCppSubscribers(NSArray* subscribers) {
  expect<NSArray>(subscribers, [NSArray class]);
  std::vector<Subscriber> out;
  out.reserve([subscribers count]);
  for (id subscriber in subscribers)
    out.push_back(toCpp(static_cast<Qor_sdkSubscriber*>(subscriber)));
  return out;
}

User toCpp(Qor_sdkUser* user) {
  expect<Qor_sdkUser>(user, [Qor_sdkUser class]);
  NSArray* dashboards = expect<NSArray>([user dashboards], [NSArray class]);
  std::vector<Dashboard> cppDashboards;
  cppDashboards.reserve([dashboards count]);
  for (id dashboard in dashboards) {
    cppDashboards.push_back(toCpp(static_cast<Qor_sdkDashboard*>(dashboard)));
  }
  return {[user id],
          toCpp([user name]),
          toCpp([user fullName]),
          toCpp([user email]),
          std::move(cppDashboards),
          [user isAccountPayableManager] != NO,
          [user proposalLimit],
          [user proposalCurrencyId],
          [user subscriberId],
          [user defaultHvUserSetupId]};
}

QorSdkToken toCpp(Qor_sdkQorSdkToken* token) {
  expect<Qor_sdkQorSdkToken>(token, [Qor_sdkQorSdkToken class]);
  return {toCpp([token token]), toCpp([token authorization])};
}

ConfigurationBaseUrlsParams toCpp(Qor_sdkConfigurationBaseUrlsParams* params) {
  expect<Qor_sdkConfigurationBaseUrlsParams>(params, [Qor_sdkConfigurationBaseUrlsParams class]);
  return {toCpp([params hvUnAuthorizedUrl]), toCpp([params hvAuthorizationUrl]),
          toCpp([params hvAuthorizedUrl]), toCpp([params jwtAuthorizationUrl])};
}

ConfigurationMigrationParams toCpp(Qor_sdkConfigurationMigrationParams* params) {
  expect<Qor_sdkConfigurationMigrationParams>(params, [Qor_sdkConfigurationMigrationParams class]);
  return {toCpp([params migrationType]), toCpp([params token]), toCpp([params tokenType]),
          toCpp([params refreshToken]), [params defaultSubscribeId]};
}

SsoAuthState toCpp(Qor_sdkSsoAuthState* state) {
  if ([state isKindOfClass:[Qor_sdkSsoAuthStateSsoUrl class]]) {
    return SsoAuthState::SsoUrl{toCpp([static_cast<Qor_sdkSsoAuthStateSsoUrl*>(state) url])};
  }
  expect<Qor_sdkSsoAuthStateSsoClientRegistrationSuccessful>(
      state, [Qor_sdkSsoAuthStateSsoClientRegistrationSuccessful class]);
  return SsoAuthState::SsoClientRegistrationSuccessful{};
}

FeatureParams toCpp(Qor_sdkFeatureParams* entry) {
  return enumValue<FeatureParams>([Qor_sdkFeatureParams class], entry);
}

UserPermissionParams toCpp(Qor_sdkUserPermissionParams* entry) {
  return enumValue<UserPermissionParams>([Qor_sdkUserPermissionParams class], entry);
}

AppSettingParams toCpp(Qor_sdkAppSettingParams* entry) {
  return enumValue<AppSettingParams>([Qor_sdkAppSettingParams class], entry);
}

MigrationTokenTypeParams toCpp(Qor_sdkMigrationTokenTypeParams* entry) {
  return enumValue<MigrationTokenTypeParams>([Qor_sdkMigrationTokenTypeParams class], entry);
}

Qor_sdkInt* box(int32_t value) { return [Qor_sdkInt numberWithInt:value]; }

Qor_sdkBoolean* box(bool value) { return [Qor_sdkBoolean numberWithBool:value ? YES : NO]; }

int32_t unboxInt(NSNumber* number) { return [expect<NSNumber>(number, [NSNumber class]) intValue]; }

bool unboxBool(NSNumber* number) {
  return [expect<NSNumber>(number, [NSNumber class]) boolValue] != NO;
}

}  // namespace qor::objc
