#pragma once

// Failures of the signed-in user's operations (see qor_sdk_sdk_exception.h for the kinds).

#import "api/exceptions/qor_sdk_feature_exception.h"

NS_ASSUME_NONNULL_BEGIN

@interface Qor_sdkUserFeatureException : Qor_sdkFeatureException
- (instancetype)init;
+ (instancetype)new;
@end

// The operation needs a universal account (one that may switch subscribers).
@interface Qor_sdkUserFeatureExceptionUniversalUserOnlyException : Qor_sdkUserFeatureException
QOR_SDK_FACTORY_ONLY
+ (Qor_sdkUserFeatureExceptionUniversalUserOnlyException *)universalUserOnlyException;
@end

// The operation needs a signed-in user and none is.
@interface Qor_sdkUserFeatureExceptionAuthorizedUserOnlyException : Qor_sdkUserFeatureException
QOR_SDK_FACTORY_ONLY
+ (Qor_sdkUserFeatureExceptionAuthorizedUserOnlyException *)authorizedUserOnlyException;
@end

NS_ASSUME_NONNULL_END
