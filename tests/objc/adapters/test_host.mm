#import "objc/adapters/test_host.h"

#include <string>

namespace {

std::string text(id value) {
  if (value == nil) return "nil";
  return [[value description] UTF8String];
}

}  // namespace

@implementation QorTestHost

- (instancetype)init {
  self = [super init];
  if (self) state = new QorTestHostState();
  return self;
}

- (void)dealloc {
  delete state;
  [super dealloc];
}

- (void)note:(std::string)call handler:(QorTestCompletion)handler {
  state->journal.push_back(std::move(call));
  switch (state->mode) {
    case QorTestHostKeeps:
      state->kept.emplace_back(handler);
      break;
    case QorTestHostAnswersInside:
      state->insideMethod = true;
      handler(state->result.get(), state->error.get());
      state->insideMethod = false;
      break;
    case QorTestHostRaises:
      [NSException raise:NSInvalidArgumentException format:@"secret-token-5 in a host method"];
  }
}

- (void)authWithAuthenticationCodeAuthenticationCode:(NSString*)authenticationCode
                                   completionHandler:(void (^)(Qor_sdkUnit*, NSError*))handler {
  [self note:"authWithAuthenticationCode:" + text(authenticationCode)
      handler:(QorTestCompletion)handler];
}
- (void)authWithClientIdWithCompletionHandler:(void (^)(Qor_sdkUnit*, NSError*))handler {
  [self note:"authWithClientId" handler:(QorTestCompletion)handler];
}
- (void)authWithSSOIdSsoId:(NSString*)ssoId
         completionHandler:(void (^)(Qor_sdkSsoAuthState*, NSError*))handler {
  [self note:"authWithSSOId:" + text(ssoId) handler:(QorTestCompletion)handler];
}
- (void)authWithUserIdUserId:(NSString*)userId
                    password:(NSString*)password
           completionHandler:(void (^)(Qor_sdkUnit*, NSError*))handler {
  [self note:"authWithUserId:" + text(userId) + "," + text(password)
      handler:(QorTestCompletion)handler];
}
- (void)getDefaultUserSetupIdWithCompletionHandler:(void (^)(Qor_sdkInt*, NSError*))handler {
  [self note:"getDefaultUserSetupId" handler:(QorTestCompletion)handler];
}
- (void)getUserIdWithCompletionHandler:(void (^)(Qor_sdkInt*, NSError*))handler {
  [self note:"getUserId" handler:(QorTestCompletion)handler];
}
- (void)isQuestionOptionalWithCompletionHandler:(void (^)(Qor_sdkBoolean*, NSError*))handler {
  [self note:"isQuestionOptional" handler:(QorTestCompletion)handler];
}
- (void)logoutWithCompletionHandler:(void (^)(Qor_sdkUnit*, NSError*))handler {
  [self note:"logout" handler:(QorTestCompletion)handler];
}
- (void)refreshUserProfileWithCompletionHandler:(void (^)(Qor_sdkUnit*, NSError*))handler {
  [self note:"refreshUserProfile" handler:(QorTestCompletion)handler];
}
- (void)setCurrentSubscriberSubscriberId:(int32_t)subscriberId
                       completionHandler:(void (^)(Qor_sdkUnit*, NSError*))handler {
  [self note:"setCurrentSubscriber:" + std::to_string(subscriberId)
      handler:(QorTestCompletion)handler];
}
- (id<Qor_sdkFlow>)subscribeSubsidiaries {
  state->journal.push_back("subscribeSubsidiaries");
  if (state->mode == QorTestHostRaises) [NSException raise:NSInvalidArgumentException format:@"no"];
  return state->stream.get();
}
- (id<Qor_sdkFlow>)subscribeUser {
  state->journal.push_back("subscribeUser");
  if (state->mode == QorTestHostRaises) [NSException raise:NSInvalidArgumentException format:@"no"];
  return state->stream.get();
}
- (void)migrationParams:(Qor_sdkConfigurationMigrationParams*)params
      completionHandler:(void (^)(Qor_sdkUnit*, NSError*))handler {
  [self note:"migration:" + text([params tokenType]) handler:(QorTestCompletion)handler];
}
- (void)getTokenWithCompletionHandler:(void (^)(Qor_sdkQorSdkToken*, NSError*))handler {
  [self note:"getToken" handler:(QorTestCompletion)handler];
}
- (void)refreshTokenWithCompletionHandler:(void (^)(Qor_sdkQorSdkToken*, NSError*))handler {
  [self note:"refreshToken" handler:(QorTestCompletion)handler];
}
- (void)setupUrlsBaseUrls:(Qor_sdkConfigurationBaseUrlsParams*)baseUrls
        completionHandler:(void (^)(Qor_sdkUnit*, NSError*))handler {
  [self note:"setupUrls:" + text([baseUrls hvAuthorizedUrl]) handler:(QorTestCompletion)handler];
}
- (void)isAuthorizedWithCompletionHandler:(void (^)(Qor_sdkBoolean*, NSError*))handler {
  [self note:"isAuthorized" handler:(QorTestCompletion)handler];
}
- (void)isAppSettingsEnabledSetting:(Qor_sdkAppSettingParams*)setting
                  completionHandler:(void (^)(Qor_sdkBoolean*, NSError*))handler {
  [self note:"isAppSettingsEnabled:" + text(setting) handler:(QorTestCompletion)handler];
}
- (void)isFeatureEnabledFeature:(Qor_sdkFeatureParams*)feature
              completionHandler:(void (^)(Qor_sdkBoolean*, NSError*))handler {
  [self note:"isFeatureEnabled:" + text(feature) handler:(QorTestCompletion)handler];
}
- (void)isPermissionGrantedPermission:(Qor_sdkUserPermissionParams*)permission
                    completionHandler:(void (^)(Qor_sdkBoolean*, NSError*))handler {
  [self note:"isPermissionGranted:" + text(permission) handler:(QorTestCompletion)handler];
}

@end

@implementation QorTestHostFlow

- (instancetype)init {
  self = [super init];
  if (self) state = new QorTestHostFlowState();
  return self;
}

- (void)dealloc {
  delete state;
  [super dealloc];
}

- (void)collectCollector:(id<Qor_sdkFlowCollector>)sink
       completionHandler:(void (^)(Qor_sdkUnit*, NSError*))completionHandler {
  ++state->collections;
  state->collector = qor::objc::ObjcRef(sink);
  state->done = qor::objc::HeldBlock<QorTestCompletion>((QorTestCompletion)completionHandler);
}

- (void)emit:(id)value {
  std::vector<std::string>* into = &state->answers;
  id<Qor_sdkFlowCollector> sink = state->collector.get();
  [sink emitValue:value
      completionHandler:^(Qor_sdkUnit* unit, NSError* failure) {
        into->push_back(failure == nil ? (unit != nil ? "ok" : "ok without unit")
                                       : "error: " + text([failure localizedDescription]));
      }];
}

@end
