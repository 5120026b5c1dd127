#pragma once

// What an interactor's API object answers before sign-in (Qor_sdkQorUnauthorizedUserInteractor).
// Completion handlers as in qor_sdk_qor_auth.h.

#import <Foundation/Foundation.h>

#import "base/qor_sdk_number.h"

NS_ASSUME_NONNULL_BEGIN

@protocol Qor_sdkQorUnauthorizedUser
@required
- (void)isAuthorizedWithCompletionHandler:(void (^)(Qor_sdkBoolean *_Nullable result,
                                                    NSError *_Nullable error))completionHandler;
@end

NS_ASSUME_NONNULL_END
