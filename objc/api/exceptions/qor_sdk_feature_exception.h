#pragma once

// Groups the failures of the SDK's features: sign-in (Qor_sdkAuthException) and the signed-in
// user's operations (Qor_sdkUserFeatureException).

#import "api/exceptions/qor_sdk_sdk_exception.h"

NS_ASSUME_NONNULL_BEGIN

@interface Qor_sdkFeatureException : Qor_sdkSdkException
- (instancetype)init;
+ (instancetype)new;
- (instancetype)initWithMessage:(NSString *_Nullable)message
                      throwable:(Qor_sdkThrowable *_Nullable)throwable NS_UNAVAILABLE;
@end

NS_ASSUME_NONNULL_END
