#import "protocols/qor_sdk_qor_token_wrapper.h"

#import "bridge/base_private.h"

namespace qor::objc {

id<Qor_sdkQorToken> toObjc(std::shared_ptr<QorToken> api) {
  return wrapApi([Qor_sdkQorTokenWrapper class], std::move(api));
}

std::shared_ptr<QorToken> sdkQorTokenOf(id _Nullable object) {
  return wrappedApi<QorToken>([Qor_sdkQorTokenWrapper class], object);
}

}  // namespace qor::objc

@implementation Qor_sdkQorTokenWrapper

// Its text is that of the SDK object it answers for (the only kind it wraps).
+ (NSString *)qor_qualifiedName {
  return @"com.halvane.qorsdk.domain.logic.token.TokenInteractor";
}

- (void)getTokenWithCompletionHandler:(void (^)(Qor_sdkQorSdkToken *, NSError *))completionHandler {
  qor::objc::requireMainThread(_cmd);
  qor::objc::answerLater<qor::QorSdkToken>(
      self, completionHandler, [api = qor::objc::sdkQorTokenOf(self)] { return api->getToken(); });
}

- (void)refreshTokenWithCompletionHandler:(void (^)(Qor_sdkQorSdkToken *,
                                                    NSError *))completionHandler {
  qor::objc::requireMainThread(_cmd);
  qor::objc::answerLater<qor::QorSdkToken>(
      self, completionHandler,
      [api = qor::objc::sdkQorTokenOf(self)] { return api->refreshToken(); });
}

@end
