#pragma once

// The host's entry to the current tokens. Calls follow the rules in
// qor_sdk_qor_auth_interactor.h. The tokens are secrets: their text form is masked. Main thread
// only.

#import "api/qor_sdk_qor_sdk_token.h"
#import "base/qor_sdk_base.h"
#import "core/qor_sdk_hv_result.h"
#import "core/qor_sdk_task_scope.h"
#import "protocols/qor_sdk_qor_token.h"

NS_ASSUME_NONNULL_BEGIN

@interface Qor_sdkQorTokenInteractor : Qor_sdkBase <Qor_sdkTaskScope> {
 @private
  void *_qorCore;
}
- (instancetype)initWithHvToken:(id<Qor_sdkQorToken>)hvToken;
QOR_SDK_INIT_UNAVAILABLE

// Refreshes the tokens now, then answers the new ones. Signed out, fails with
// Qor_sdkSdkExceptionNetworkExceptionUnauthorized and sends nothing.
- (void)refreshTokenCallback:
    (nullable void (^)(Qor_sdkHvResult<Qor_sdkQorSdkToken *> *result))callback;
// The stored refresh token as `token` and the authorization value; signed out, an empty token
// and an authorization of one blank, whatever is stored.
- (void)getTokenCallback:(nullable void (^)(Qor_sdkHvResult<Qor_sdkQorSdkToken *> *result))callback;
@end

NS_ASSUME_NONNULL_END
