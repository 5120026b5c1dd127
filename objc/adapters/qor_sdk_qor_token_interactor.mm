#import "adapters/qor_sdk_qor_token_interactor.h"

#import "adapters/interactor_core.h"
#import "adapters/interactor_factory.h"
#import "protocols/qor_sdk_qor_token_wrapper.h"

namespace {
using Core = qor::objc::InteractorCore<qor::QorToken>;
}  // namespace

@interface Qor_sdkQorTokenInteractor (QorMaking)
- (instancetype)qor_initWithCore:(Core *)core;
@end

@implementation Qor_sdkQorTokenInteractor

+ (NSString *)qor_qualifiedName {
  return @"com.halvane.qorsdk.adapters.QorTokenInteractor";
}

- (instancetype)initWithHvToken:(id<Qor_sdkQorToken>)hvToken {
  Core *core = Core::forObject(hvToken, "Qor_sdkQorToken", &qor::objc::sdkQorTokenOf);
  if (core == nullptr) qor::objc::refuseApiObject(self, hvToken, "Qor_sdkQorToken", _cmd);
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

- (void)refreshTokenCallback:(void (^)(Qor_sdkHvResult<Qor_sdkQorSdkToken *> *))callback {
  const Core &core = *static_cast<Core *>(_qorCore);
  if (core.api()) {
    return core.call<qor::QorSdkToken>(self, callback,
                                       [api = core.api()] { return api->refreshToken(); });
  }
  qor::objc::ObjcRef host(core.host());
  core.callHost(self, callback, @selector(refreshTokenWithCompletionHandler:),
                qor::objc::ReplyKind::kToken, ^(qor::objc::CompletionBlock done) {
                  id<Qor_sdkQorToken> api = host.get();
                  [api refreshTokenWithCompletionHandler:done];
                });
}

- (void)getTokenCallback:(void (^)(Qor_sdkHvResult<Qor_sdkQorSdkToken *> *))callback {
  const Core &core = *static_cast<Core *>(_qorCore);
  if (core.api()) {
    return core.call<qor::QorSdkToken>(self, callback,
                                       [api = core.api()] { return api->getToken(); });
  }
  qor::objc::ObjcRef host(core.host());
  core.callHost(self, callback, @selector(getTokenWithCompletionHandler:),
                qor::objc::ReplyKind::kToken, ^(qor::objc::CompletionBlock done) {
                  id<Qor_sdkQorToken> api = host.get();
                  [api getTokenWithCompletionHandler:done];
                });
}

@end

namespace qor::objc {

Qor_sdkQorTokenInteractor *makeInteractor(std::shared_ptr<QorToken> api) {
  return
      [[[Qor_sdkQorTokenInteractor alloc] qor_initWithCore:new Core(std::move(api))] autorelease];
}

}  // namespace qor::objc
