#import "protocols/qor_sdk_qor_user_access_wrapper.h"

#import "bridge/base_private.h"
#import "bridge/values.h"

namespace qor::objc {

id<Qor_sdkQorUserAccess> toObjc(std::shared_ptr<QorUserAccess> api) {
  return wrapApi([Qor_sdkQorUserAccessWrapper class], std::move(api));
}

std::shared_ptr<QorUserAccess> sdkQorUserAccessOf(id _Nullable object) {
  return wrappedApi<QorUserAccess>([Qor_sdkQorUserAccessWrapper class], object);
}

}  // namespace qor::objc

@implementation Qor_sdkQorUserAccessWrapper

// Its text is that of the SDK object it answers for (the only kind it wraps).
+ (NSString *)qor_qualifiedName {
  return @"com.halvane.qorsdk.domain.logic.user.UserAccessInteractor";
}

- (void)isAppSettingsEnabledSetting:(Qor_sdkAppSettingParams *)setting
                  completionHandler:(void (^)(Qor_sdkBoolean *, NSError *))completionHandler {
  qor::objc::requireMainThread(_cmd);
  if (Qor_sdkThrowable *refused =
          qor::objc::refusedArgument(setting, [Qor_sdkAppSettingParams class], _cmd, "setting")) {
    return qor::objc::answerLater<std::any>(self, completionHandler,
                                            qor::objc::failingOperation(refused));
  }
  qor::objc::answerLater<bool>(
      self, completionHandler,
      [api = qor::objc::sdkQorUserAccessOf(self), setting = qor::objc::toCpp(setting)] {
        return api->isAppSettingsEnabled(setting);
      });
}

- (void)isFeatureEnabledFeature:(Qor_sdkFeatureParams *)feature
              completionHandler:(void (^)(Qor_sdkBoolean *, NSError *))completionHandler {
  qor::objc::requireMainThread(_cmd);
  if (Qor_sdkThrowable *refused =
          qor::objc::refusedArgument(feature, [Qor_sdkFeatureParams class], _cmd, "feature")) {
    return qor::objc::answerLater<std::any>(self, completionHandler,
                                            qor::objc::failingOperation(refused));
  }
  qor::objc::answerLater<bool>(
      self, completionHandler,
      [api = qor::objc::sdkQorUserAccessOf(self), feature = qor::objc::toCpp(feature)] {
        return api->isFeatureEnabled(feature);
      });
}

- (void)isPermissionGrantedPermission:(Qor_sdkUserPermissionParams *)permission
                    completionHandler:(void (^)(Qor_sdkBoolean *, NSError *))completionHandler {
  qor::objc::requireMainThread(_cmd);
  if (Qor_sdkThrowable *refused = qor::objc::refusedArgument(
          permission, [Qor_sdkUserPermissionParams class], _cmd, "permission")) {
    return qor::objc::answerLater<std::any>(self, completionHandler,
                                            qor::objc::failingOperation(refused));
  }
  qor::objc::answerLater<bool>(
      self, completionHandler,
      [api = qor::objc::sdkQorUserAccessOf(self), permission = qor::objc::toCpp(permission)] {
        return api->isPermissionGranted(permission);
      });
}

@end
