#pragma once

// The host's entry to the signed-in user: the user and the subsidiaries as streams, and the
// user's operations. Calls follow the rules in qor_sdk_qor_auth_interactor.h; the operations
// that need a signed-in user fail with Qor_sdkUserFeatureExceptionAuthorizedUserOnlyException
// while there is none. Main thread only.

#import "api/qor_sdk_subscriber.h"
#import "api/qor_sdk_user.h"
#import "base/qor_sdk_base.h"
#import "base/qor_sdk_number.h"
#import "core/qor_sdk_hv_flow.h"
#import "core/qor_sdk_hv_result.h"
#import "core/qor_sdk_task_scope.h"
#import "protocols/qor_sdk_qor_authorized_user.h"

NS_ASSUME_NONNULL_BEGIN

@interface Qor_sdkQorAuthorizedUserInteractor : Qor_sdkBase <Qor_sdkTaskScope> {
 @private
  void *_qorCore;
}
- (instancetype)initWithHvUser:(id<Qor_sdkQorAuthorizedUser>)hvUser;
QOR_SDK_INIT_UNAVAILABLE

// The cached user, again after every change. Returns at once and reads nothing until watched;
// usable before any sign-in and after the interactor is released.
- (Qor_sdkHvFlow<Qor_sdkUser *> *)subscribeUser;
// The cached subsidiaries (the current one marked), again after every change. As subscribeUser.
- (Qor_sdkHvFlow<NSArray<Qor_sdkSubscriber *> *> *)subscribeSubsidiaries;
// Reloads the profile, permissions, features and settings.
- (void)refreshUserProfileCallback:(nullable void (^)(Qor_sdkHvResult *result))callback;
- (void)getUserIdCallback:(nullable void (^)(Qor_sdkHvResult<Qor_sdkInt *> *result))callback;
// Switches a universal account to another subscriber; `subscriberId` is passed unchanged.
- (void)setCurrentSubscriberSubscriberId:(int32_t)subscriberId
                                callback:(nullable void (^)(Qor_sdkHvResult *result))callback;
// Forgets the tokens and wipes the cached profile.
- (void)logoutCallback:(nullable void (^)(Qor_sdkHvResult *result))callback;
- (void)isQuestionOptionalCallback:
    (nullable void (^)(Qor_sdkHvResult<Qor_sdkBoolean *> *result))callback;
- (void)getDefaultUserSetupIdCallback:
    (nullable void (^)(Qor_sdkHvResult<Qor_sdkInt *> *result))callback;
@end

NS_ASSUME_NONNULL_END
