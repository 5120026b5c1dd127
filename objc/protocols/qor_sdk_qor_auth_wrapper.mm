#import "protocols/qor_sdk_qor_auth_wrapper.h"

#import "bridge/base_private.h"
#import "bridge/strings.h"

namespace qor::objc {

id<Qor_sdkQorAuth> toObjc(std::shared_ptr<QorAuth> api) {
  return wrapApi([Qor_sdkQorAuthWrapper class], std::move(api));
}

std::shared_ptr<QorAuth> sdkQorAuthOf(id _Nullable object) {
  return wrappedApi<QorAuth>([Qor_sdkQorAuthWrapper class], object);
}

}  // namespace qor::objc

@implementation Qor_sdkQorAuthWrapper

// Its text is that of the SDK object it answers for (the only kind it wraps).
+ (NSString *)qor_qualifiedName {
  return @"com.halvane.qorsdk.domain.logic.auth.AuthInteractor";
}

- (void)authWithAuthenticationCodeAuthenticationCode:(NSString *)authenticationCode
                                   completionHandler:
                                       (void (^)(Qor_sdkUnit *, NSError *))completionHandler {
  qor::objc::requireMainThread(_cmd);
  qor::objc::answerLater<void>(
      self, completionHandler,
      [api = qor::objc::sdkQorAuthOf(self), code = qor::objc::toCpp(authenticationCode)] {
        return api->authWithAuthenticationCode(code);
      });
}

- (void)authWithClientIdWithCompletionHandler:(void (^)(Qor_sdkUnit *,
                                                        NSError *))completionHandler {
  qor::objc::requireMainThread(_cmd);
  qor::objc::answerLater<void>(self, completionHandler, [api = qor::objc::sdkQorAuthOf(self)] {
    return api->authWithClientId();
  });
}

- (void)authWithSSOIdSsoId:(NSString *)ssoId
         completionHandler:(void (^)(Qor_sdkSsoAuthState *, NSError *))completionHandler {
  qor::objc::requireMainThread(_cmd);
  qor::objc::answerLater<qor::SsoAuthState>(
      self, completionHandler,
      [api = qor::objc::sdkQorAuthOf(self), ssoId = qor::objc::toCpp(ssoId)] {
        return api->authWithSSOId(ssoId);
      });
}

- (void)authWithUserIdUserId:(NSString *)userId
                    password:(NSString *)password
           completionHandler:(void (^)(Qor_sdkUnit *, NSError *))completionHandler {
  qor::objc::requireMainThread(_cmd);
  qor::objc::answerLater<void>(
      self, completionHandler,
      [api = qor::objc::sdkQorAuthOf(self), userId = qor::objc::toCpp(userId),
       password = qor::objc::toCpp(password)] { return api->authWithUserId(userId, password); });
}

@end
