#pragma once

// The host's entry to what is known before sign-in. Calls follow the rules in
// qor_sdk_qor_auth_interactor.h. Main thread only.

#import "base/qor_sdk_base.h"
#import "base/qor_sdk_number.h"
#import "core/qor_sdk_hv_result.h"
#import "core/qor_sdk_task_scope.h"
#import "protocols/qor_sdk_qor_unauthorized_user.h"

NS_ASSUME_NONNULL_BEGIN

@interface Qor_sdkQorUnauthorizedUserInteractor : Qor_sdkBase <Qor_sdkTaskScope> {
 @private
  void *_qorCore;
}
- (instancetype)initWithHvUser:(id<Qor_sdkQorUnauthorizedUser>)hvUser;
QOR_SDK_INIT_UNAVAILABLE

// Whether a sign-in (or a token hand-over) completed and no logout followed.
- (void)isAuthorizedCallback:(nullable void (^)(Qor_sdkHvResult<Qor_sdkBoolean *> *result))callback;
@end

NS_ASSUME_NONNULL_END
