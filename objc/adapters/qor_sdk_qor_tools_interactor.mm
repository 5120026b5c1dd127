#import "adapters/qor_sdk_qor_tools_interactor.h"

#import "adapters/interactor_core.h"
#import "adapters/interactor_factory.h"
#import "bridge/values.h"
#import "protocols/qor_sdk_qor_tools_wrapper.h"

namespace {
using Core = qor::objc::InteractorCore<qor::QorTools>;
}  // namespace

@interface Qor_sdkQorToolsInteractor (QorMaking)
- (instancetype)qor_initWithCore:(Core *)core;
@end

@implementation Qor_sdkQorToolsInteractor

+ (NSString *)qor_qualifiedName {
  return @"com.halvane.qorsdk.adapters.QorToolsInteractor";
}

- (instancetype)initWithQorTools:(id<Qor_sdkQorTools>)qorTools {
  Core *core = Core::forObject(qorTools, "Qor_sdkQorTools", &qor::objc::sdkQorToolsOf);
  if (core == nullptr) qor::objc::refuseApiObject(self, qorTools, "Qor_sdkQorTools", _cmd);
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

- (void)setupUrlsBaseUrls:(Qor_sdkConfigurationBaseUrlsParams *)baseUrls
                 callback:(void (^)(Qor_sdkHvResult *))callback {
  const Core &core = *static_cast<Core *>(_qorCore);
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
  return
      [[[Qor_sdkQorToolsInteractor alloc] qor_initWithCore:new Core(std::move(api))] autorelease];
}

}  // namespace qor::objc
