#import "protocols/qor_sdk_qor_unauthorized_user_wrapper.h"

#import "bridge/base_private.h"

namespace qor::objc {

id<Qor_sdkQorUnauthorizedUser> toObjc(std::shared_ptr<QorUnauthorizedUser> api) {
  return wrapApi([Qor_sdkQorUnauthorizedUserWrapper class], std::move(api));
}

std::shared_ptr<QorUnauthorizedUser> sdkQorUnauthorizedUserOf(id _Nullable object) {
  return wrappedApi<QorUnauthorizedUser>([Qor_sdkQorUnauthorizedUserWrapper class], object);
}

}  // namespace qor::objc

@implementation Qor_sdkQorUnauthorizedUserWrapper

// Its text is that of the SDK object it answers for (the only kind it wraps).
+ (NSString *)qor_qualifiedName {
  return @"com.halvane.qorsdk.domain.logic.user.UnauthorizedUserInteractor";
}

- (void)isAuthorizedWithCompletionHandler:(void (^)(Qor_sdkBoolean *, NSError *))completionHandler {
  qor::objc::requireMainThread(_cmd);
  qor::objc::answerLater<bool>(
      self, completionHandler,
      [api = qor::objc::sdkQorUnauthorizedUserOf(self)] { return api->isAuthorized(); });
}

@end
