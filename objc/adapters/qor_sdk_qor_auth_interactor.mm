#import "adapters/qor_sdk_qor_auth_interactor.h"

#import "adapters/interactor_core.h"
#import "adapters/interactor_factory.h"
#import "bridge/strings.h"
#import "protocols/qor_sdk_qor_auth_wrapper.h"

namespace {
using AuthCore = qor::objc::InteractorCore<qor::QorAuth>;
}  // namespace

@implementation Qor_sdkQorAuthInteractor

QOR_INTERACTOR(qor::QorAuth, "QorAuthInteractor", "initWithHvAuth:")

- (instancetype)initWithHvAuth:(id<Qor_sdkQorAuth>)hvAuth {
  return
      [self qor_initWithCore:qor::objc::coreForObject<qor::QorAuth>(
                                 self, hvAuth, "Qor_sdkQorAuth", &qor::objc::sdkQorAuthOf, _cmd)];
}

- (void)authWithSSOIdSsoId:(NSString *)ssoId
                  callback:(void (^)(Qor_sdkHvResult<Qor_sdkSsoAuthState *> *))callback {
  const AuthCore &core = *static_cast<AuthCore *>(_qorCore);
  if (core.api()) {
    return core.call<qor::SsoAuthState>(
        self, callback,
        [api = core.api(), ssoId = qor::objc::toCpp(ssoId)] { return api->authWithSSOId(ssoId); });
  }
  qor::objc::ObjcRef host(core.host()), text = qor::objc::copiedText(ssoId);
  core.callHost(self, callback, @selector(authWithSSOIdSsoId:completionHandler:),
                qor::objc::ReplyKind::kSsoAuthState, ^(qor::objc::CompletionBlock done) {
                  id<Qor_sdkQorAuth> api = host.get();
                  [api authWithSSOIdSsoId:text.get() completionHandler:done];
                });
}

- (void)authWithClientIdCallback:(void (^)(Qor_sdkHvResult *))callback {
  const AuthCore &core = *static_cast<AuthCore *>(_qorCore);
  if (core.api()) {
    return core.call<void>(self, callback, [api = core.api()] { return api->authWithClientId(); });
  }
  qor::objc::ObjcRef host(core.host());
  core.callHost(self, callback, @selector(authWithClientIdWithCompletionHandler:),
                qor::objc::ReplyKind::kUnit, ^(qor::objc::CompletionBlock done) {
                  id<Qor_sdkQorAuth> api = host.get();
                  [api authWithClientIdWithCompletionHandler:done];
                });
}

- (void)authWithUserIdUserId:(NSString *)userId
                    password:(NSString *)password
                    callback:(void (^)(Qor_sdkHvResult *))callback {
  const AuthCore &core = *static_cast<AuthCore *>(_qorCore);
  if (core.api()) {
    return core.call<void>(
        self, callback,
        [api = core.api(), userId = qor::objc::toCpp(userId),
         password = qor::objc::toCpp(password)] { return api->authWithUserId(userId, password); });
  }
  qor::objc::ObjcRef host(core.host()), user = qor::objc::copiedText(userId),
                                        secret = qor::objc::copiedText(password);
  core.callHost(self, callback, @selector(authWithUserIdUserId:password:completionHandler:),
                qor::objc::ReplyKind::kUnit, ^(qor::objc::CompletionBlock done) {
                  id<Qor_sdkQorAuth> api = host.get();
                  [api authWithUserIdUserId:user.get()
                                   password:secret.get()
                          completionHandler:done];
                });
}

- (void)authWithAuthenticationCodeAuthenticationCode:(NSString *)authenticationCode
                                            callback:(void (^)(Qor_sdkHvResult *))callback {
  const AuthCore &core = *static_cast<AuthCore *>(_qorCore);
  if (core.api()) {
    return core.call<void>(self, callback,
                           [api = core.api(), code = qor::objc::toCpp(authenticationCode)] {
                             return api->authWithAuthenticationCode(code);
                           });
  }
  qor::objc::ObjcRef host(core.host()), code = qor::objc::copiedText(authenticationCode);
  core.callHost(
      self, callback, @selector(authWithAuthenticationCodeAuthenticationCode:completionHandler:),
      qor::objc::ReplyKind::kUnit, ^(qor::objc::CompletionBlock done) {
        id<Qor_sdkQorAuth> api = host.get();
        [api authWithAuthenticationCodeAuthenticationCode:code.get() completionHandler:done];
      });
}

@end

namespace qor::objc {

Qor_sdkQorAuthInteractor *makeInteractor(std::shared_ptr<QorAuth> api) {
  return newInteractor([Qor_sdkQorAuthInteractor class], std::move(api));
}

}  // namespace qor::objc
