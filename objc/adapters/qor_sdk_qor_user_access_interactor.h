#pragma once

// The host's entry to the signed-in user's access rights: whether a feature, a permission or an
// application setting is on for the user. Calls follow the rules in
// qor_sdk_qor_auth_interactor.h; each answers a Qor_sdkBoolean, or fails with
// Qor_sdkUserFeatureExceptionAuthorizedUserOnlyException while no user is signed in. Main
// thread only.

#import "api/qor_sdk_app_setting_params.h"
#import "api/qor_sdk_feature_params.h"
#import "api/qor_sdk_user_permission_params.h"
#import "base/qor_sdk_base.h"
#import "base/qor_sdk_number.h"
#import "core/qor_sdk_hv_result.h"
#import "core/qor_sdk_task_scope.h"
#import "protocols/qor_sdk_qor_user_access.h"

NS_ASSUME_NONNULL_BEGIN

@interface Qor_sdkQorUserAccessInteractor : Qor_sdkBase <Qor_sdkTaskScope> {
 @private
  void *_qorCore;
}
- (instancetype)initWithQorUserAccess:(id<Qor_sdkQorUserAccess>)qorUserAccess;
QOR_SDK_INIT_UNAVAILABLE

- (void)isFeatureEnabledFeature:(Qor_sdkFeatureParams *)feature
                       callback:
                           (nullable void (^)(Qor_sdkHvResult<Qor_sdkBoolean *> *result))callback;
- (void)isPermissionGrantedPermission:(Qor_sdkUserPermissionParams *)permission
                             callback:(nullable void (^)(Qor_sdkHvResult<Qor_sdkBoolean *> *result))
                                          callback;
- (void)isAppSettingsEnabledSetting:(Qor_sdkAppSettingParams *)setting
                           callback:(nullable void (^)(Qor_sdkHvResult<Qor_sdkBoolean *> *result))
                                        callback;
@end

NS_ASSUME_NONNULL_END
