#import "adapters/qor_sdk_qor_user_access_interactor.h"

#import "adapters/interactor_core.h"
#import "adapters/interactor_factory.h"
#import "bridge/values.h"
#import "protocols/qor_sdk_qor_user_access_wrapper.h"

namespace {
using UserAccessCore = qor::objc::InteractorCore<qor::QorUserAccess>;
}  // namespace

@implementation Qor_sdkQorUserAccessInteractor

QOR_INTERACTOR(qor::QorUserAccess, "QorUserAccessInteractor", "initWithQorUserAccess:")

- (instancetype)initWithQorUserAccess:(id<Qor_sdkQorUserAccess>)qorUserAccess {
  return [self qor_initWithCore:qor::objc::coreForObject<qor::QorUserAccess>(
                                    self, qorUserAccess, "Qor_sdkQorUserAccess",
                                    &qor::objc::sdkQorUserAccessOf, _cmd)];
}

- (void)isFeatureEnabledFeature:(Qor_sdkFeatureParams *)feature
                       callback:(void (^)(Qor_sdkHvResult<Qor_sdkBoolean *> *))callback {
  const UserAccessCore &core = *static_cast<UserAccessCore *>(_qorCore);
  if (core.refused(self, callback, feature, [Qor_sdkFeatureParams class], _cmd, "feature")) return;
  if (core.api()) {
    return core.call<bool>(self, callback, [api = core.api(), feature = qor::objc::toCpp(feature)] {
      return api->isFeatureEnabled(feature);
    });
  }
  qor::objc::ObjcRef host(core.host()), entry(feature);
  core.callHost(self, callback, @selector(isFeatureEnabledFeature:completionHandler:),
                qor::objc::ReplyKind::kBoolean, ^(qor::objc::CompletionBlock done) {
                  id<Qor_sdkQorUserAccess> api = host.get();
                  [api isFeatureEnabledFeature:entry.get() completionHandler:done];
                });
}

- (void)isPermissionGrantedPermission:(Qor_sdkUserPermissionParams *)permission
                             callback:(void (^)(Qor_sdkHvResult<Qor_sdkBoolean *> *))callback {
  const UserAccessCore &core = *static_cast<UserAccessCore *>(_qorCore);
  if (core.refused(self, callback, permission, [Qor_sdkUserPermissionParams class], _cmd,
                   "permission")) {
    return;
  }
  if (core.api()) {
    return core.call<bool>(self, callback,
                           [api = core.api(), permission = qor::objc::toCpp(permission)] {
                             return api->isPermissionGranted(permission);
                           });
  }
  qor::objc::ObjcRef host(core.host()), entry(permission);
  core.callHost(self, callback, @selector(isPermissionGrantedPermission:completionHandler:),
                qor::objc::ReplyKind::kBoolean, ^(qor::objc::CompletionBlock done) {
                  id<Qor_sdkQorUserAccess> api = host.get();
                  [api isPermissionGrantedPermission:entry.get() completionHandler:done];
                });
}

- (void)isAppSettingsEnabledSetting:(Qor_sdkAppSettingParams *)setting
                           callback:(void (^)(Qor_sdkHvResult<Qor_sdkBoolean *> *))callback {
  const UserAccessCore &core = *static_cast<UserAccessCore *>(_qorCore);
  if (core.refused(self, callback, setting, [Qor_sdkAppSettingParams class], _cmd, "setting")) {
    return;
  }
  if (core.api()) {
    return core.call<bool>(self, callback, [api = core.api(), setting = qor::objc::toCpp(setting)] {
      return api->isAppSettingsEnabled(setting);
    });
  }
  qor::objc::ObjcRef host(core.host()), entry(setting);
  core.callHost(self, callback, @selector(isAppSettingsEnabledSetting:completionHandler:),
                qor::objc::ReplyKind::kBoolean, ^(qor::objc::CompletionBlock done) {
                  id<Qor_sdkQorUserAccess> api = host.get();
                  [api isAppSettingsEnabledSetting:entry.get() completionHandler:done];
                });
}

@end

namespace qor::objc {

Qor_sdkQorUserAccessInteractor *makeInteractor(std::shared_ptr<QorUserAccess> api) {
  return newInteractor([Qor_sdkQorUserAccessInteractor class], std::move(api));
}

}  // namespace qor::objc
