/*
 * Declares three asynchronous yes/no checks, each taking one parameter object and answering
 * through its own completion handler. A "no" is a Qor_sdkBoolean object holding false with a nil
 * error, so testing the result pointer alone would read it as a "yes"; a nil result means the
 * check failed.
 */
#pragma once

// The access checks of an interactor's API object (Qor_sdkQorUserAccessInteractor). Completion
// handlers as in qor_sdk_qor_auth.h.

#import <Foundation/Foundation.h>

#import "api/qor_sdk_app_setting_params.h"
#import "api/qor_sdk_feature_params.h"
#import "api/qor_sdk_user_permission_params.h"
#import "base/qor_sdk_number.h"

// Parameters and handlers are therefore nonnull; only the handler's two arguments are marked
// nullable.
NS_ASSUME_NONNULL_BEGIN

@protocol Qor_sdkQorUserAccess
@required
- (void)isAppSettingsEnabledSetting:(Qor_sdkAppSettingParams *)setting
                  completionHandler:(void (^)(Qor_sdkBoolean *_Nullable result,
                                              NSError *_Nullable error))completionHandler;
- (void)isFeatureEnabledFeature:(Qor_sdkFeatureParams *)feature
              completionHandler:(void (^)(Qor_sdkBoolean *_Nullable result,
                                          NSError *_Nullable error))completionHandler;
- (void)isPermissionGrantedPermission:(Qor_sdkUserPermissionParams *)permission
                    completionHandler:(void (^)(Qor_sdkBoolean *_Nullable result,
                                                NSError *_Nullable error))completionHandler;
@end

NS_ASSUME_NONNULL_END
