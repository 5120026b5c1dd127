#import "adapters/qor_sdk_qor_unauthorized_user_interactor.h"

#import "adapters/interactor_core.h"
#import "adapters/interactor_factory.h"
#import "protocols/qor_sdk_qor_unauthorized_user_wrapper.h"

namespace {
using Core = qor::objc::InteractorCore<qor::QorUnauthorizedUser>;
}  // namespace

@interface Qor_sdkQorUnauthorizedUserInteractor (QorMaking)
- (instancetype)qor_initWithCore:(Core *)core;
@end

@implementation Qor_sdkQorUnauthorizedUserInteractor

+ (NSString *)qor_qualifiedName {
  return @"com.halvane.qorsdk.adapters.QorUnauthorizedUserInteractor";
}

- (instancetype)initWithHvUser:(id<Qor_sdkQorUnauthorizedUser>)hvUser {
  Core *core =
      Core::forObject(hvUser, "Qor_sdkQorUnauthorizedUser", &qor::objc::sdkQorUnauthorizedUserOf);
  if (core == nullptr) {
    qor::objc::refuseApiObject(self, hvUser, "Qor_sdkQorUnauthorizedUser", _cmd);
  }
  return [self qor_initWithCore:core];
}

- (instancetype)qor_initWithCore:(Core *)core {
  self = [super init];
  if (self) _qorCore = core;
  return self;
}

- (void)dealloc {
  delete static_cast<Core *>(_qorCore);
  [super dealloc];
}

- (Qor_sdkTaskContext *)taskContext {
  return static_cast<Core *>(_qorCore)->context();
}

- (void)isAuthorizedCallback:(void (^)(Qor_sdkHvResult<Qor_sdkBoolean *> *))callback {
  const Core &core = *static_cast<Core *>(_qorCore);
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
  return [[[Qor_sdkQorUnauthorizedUserInteractor alloc] qor_initWithCore:new Core(std::move(api))]
      autorelease];
}

}  // namespace qor::objc
