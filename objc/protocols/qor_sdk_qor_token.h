#pragma once

// The token operations of an interactor's API object (Qor_sdkQorTokenInteractor). Completion
// handlers as in qor_sdk_qor_auth.h.

#import <Foundation/Foundation.h>

#import "api/qor_sdk_qor_sdk_token.h"

NS_ASSUME_NONNULL_BEGIN

@protocol Qor_sdkQorToken
@required
- (void)getTokenWithCompletionHandler:(void (^)(Qor_sdkQorSdkToken *_Nullable result,
                                                NSError *_Nullable error))completionHandler;
- (void)refreshTokenWithCompletionHandler:(void (^)(Qor_sdkQorSdkToken *_Nullable result,
                                                    NSError *_Nullable error))completionHandler;
@end

NS_ASSUME_NONNULL_END
