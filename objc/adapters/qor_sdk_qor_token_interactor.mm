#import "adapters/qor_sdk_qor_token_interactor.h"

#import "adapters/interactor_core.h"
#import "adapters/interactor_factory.h"
#import "protocols/qor_sdk_qor_token_wrapper.h"

namespace {
using TokenCore = qor::objc::InteractorCore<qor::QorToken>;
}  // namespace

@implementation Qor_sdkQorTokenInteractor

QOR_INTERACTOR(qor::QorToken, "QorTokenInteractor", "initWithHvToken:")

- (instancetype)initWithHvToken:(id<Qor_sdkQorToken>)hvToken {
  return [self
      qor_initWithCore:qor::objc::coreForObject<qor::QorToken>(self, hvToken, "Qor_sdkQorToken",
                                                               &qor::objc::sdkQorTokenOf, _cmd)];
}

- (void)refreshTokenCallback:(void (^)(Qor_sdkHvResult<Qor_sdkQorSdkToken *> *))callback {
  const TokenCore &core = *static_cast<TokenCore *>(_qorCore);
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
  const TokenCore &core = *static_cast<TokenCore *>(_qorCore);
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
  return newInteractor([Qor_sdkQorTokenInteractor class], std::move(api));
}

}  // namespace qor::objc
