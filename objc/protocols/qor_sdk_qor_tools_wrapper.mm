#import "protocols/qor_sdk_qor_tools_wrapper.h"

#import "bridge/base_private.h"
#import "bridge/values.h"

namespace qor::objc {

id<Qor_sdkQorTools> toObjc(std::shared_ptr<QorTools> api) {
  return wrapApi([Qor_sdkQorToolsWrapper class], std::move(api));
}

std::shared_ptr<QorTools> sdkQorToolsOf(id _Nullable object) {
  return wrappedApi<QorTools>([Qor_sdkQorToolsWrapper class], object);
}

}  // namespace qor::objc

@implementation Qor_sdkQorToolsWrapper

// Its text is that of the SDK object it answers for (the only kind it wraps).
+ (NSString *)qor_qualifiedName {
  return @"com.halvane.qorsdk.domain.logic.tools.ToolsInteractor";
}

- (void)setupUrlsBaseUrls:(Qor_sdkConfigurationBaseUrlsParams *)baseUrls
        completionHandler:(void (^)(Qor_sdkUnit *, NSError *))completionHandler {
  qor::objc::requireMainThread(_cmd);
  if (Qor_sdkThrowable *refused = qor::objc::refusedArgument(
          baseUrls, [Qor_sdkConfigurationBaseUrlsParams class], _cmd, "baseUrls")) {
    return qor::objc::answerLater<std::any>(self, completionHandler,
                                            qor::objc::failingOperation(refused));
  }
  qor::objc::answerLater<void>(
      self, completionHandler,
      [api = qor::objc::sdkQorToolsOf(self), baseUrls = qor::objc::toCpp(baseUrls)] {
        return api->setupUrls(baseUrls);
      });
}

@end
