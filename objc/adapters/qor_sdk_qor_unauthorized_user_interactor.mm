#import "adapters/qor_sdk_qor_unauthorized_user_interactor.h"

#import "adapters/interactor_core.h"
#import "adapters/interactor_factory.h"
#import "protocols/qor_sdk_qor_unauthorized_user_wrapper.h"

namespace {
using UnauthorizedUserCore = qor::objc::InteractorCore<qor::QorUnauthorizedUser>;
}  // namespace

@implementation Qor_sdkQorUnauthorizedUserInteractor

QOR_INTERACTOR(qor::QorUnauthorizedUser, "QorUnauthorizedUserInteractor", "initWithHvUser:")

- (instancetype)initWithHvUser:(id<Qor_sdkQorUnauthorizedUser>)hvUser {
  return [self qor_initWithCore:qor::objc::coreForObject<qor::QorUnauthorizedUser>(
                                    self, hvUser, "Qor_sdkQorUnauthorizedUser",
                                    &qor::objc::sdkQorUnauthorizedUserOf, _cmd)];
}

- (void)isAuthorizedCallback:(void (^)(Qor_sdkHvResult<Qor_sdkBoolean *> *))callback {
  const UnauthorizedUserCore &core = *static_cast<UnauthorizedUserCore *>(_qorCore);
  if (core.api()) {
    return core.call<bool>(self, callback, [api = core.api()] { return api->isAuthorized(); });
  }
  qor::objc::ObjcRef host(core.host());
  core.callHost(self, callback, @selector(isAuthorizedWithCompletionHandler:),
                qor::objc::ReplyKind::kBoolean, ^(qor::objc::CompletionBlock done) {
                  id<Qor_sdkQorUnauthorizedUser> api = host.get();
                  [api isAuthorizedWithCompletionHandler:done];
                });
}

@end

namespace qor::objc {

Qor_sdkQorUnauthorizedUserInteractor *makeInteractor(std::shared_ptr<QorUnauthorizedUser> api) {
  return newInteractor([Qor_sdkQorUnauthorizedUserInteractor class], std::move(api));
}

}  // namespace qor::objc
