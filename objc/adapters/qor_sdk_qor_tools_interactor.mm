#import "adapters/qor_sdk_qor_tools_interactor.h"

#import "adapters/interactor_core.h"
#import "adapters/interactor_factory.h"
#import "bridge/values.h"
#import "protocols/qor_sdk_qor_tools_wrapper.h"

namespace {
using ToolsCore = qor::objc::InteractorCore<qor::QorTools>;
}  // namespace

@implementation Qor_sdkQorToolsInteractor

QOR_INTERACTOR(qor::QorTools, "QorToolsInteractor", "initWithQorTools:")

- (instancetype)initWithQorTools:(id<Qor_sdkQorTools>)qorTools {
  return [self
      qor_initWithCore:qor::objc::coreForObject<qor::QorTools>(self, qorTools, "Qor_sdkQorTools",
                                                               &qor::objc::sdkQorToolsOf, _cmd)];
}

- (void)setupUrlsBaseUrls:(Qor_sdkConfigurationBaseUrlsParams *)baseUrls
                 callback:(void (^)(Qor_sdkHvResult *))callback {
  const ToolsCore &core = *static_cast<ToolsCore *>(_qorCore);
  if (core.refused(self, callback, baseUrls, [Qor_sdkConfigurationBaseUrlsParams class], _cmd,
                   "baseUrls")) {
    return;
  }
  if (core.api()) {
    return core.call<void>(self, callback,
                           [api = core.api(), baseUrls = qor::objc::toCpp(baseUrls)] {
                             return api->setupUrls(baseUrls);
                           });
  }
  qor::objc::ObjcRef host(core.host()), record(baseUrls);
  core.callHost(self, callback, @selector(setupUrlsBaseUrls:completionHandler:),
                qor::objc::ReplyKind::kUnit, ^(qor::objc::CompletionBlock done) {
                  id<Qor_sdkQorTools> api = host.get();
                  [api setupUrlsBaseUrls:record.get() completionHandler:done];
                });
}

@end

namespace qor::objc {

Qor_sdkQorToolsInteractor *makeInteractor(std::shared_ptr<QorTools> api) {
  return newInteractor([Qor_sdkQorToolsInteractor class], std::move(api));
}

}  // namespace qor::objc
