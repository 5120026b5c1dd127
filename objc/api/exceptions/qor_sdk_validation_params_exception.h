#pragma once

// Failures of the arguments the host passed (see qor_sdk_sdk_exception.h for the kinds).

#import "api/exceptions/qor_sdk_sdk_exception.h"

NS_ASSUME_NONNULL_BEGIN

@interface Qor_sdkValidationParamsException : Qor_sdkSdkException
- (instancetype)init;
+ (instancetype)new;
- (instancetype)initWithMessage:(NSString *_Nullable)message
                      throwable:(Qor_sdkThrowable *_Nullable)throwable NS_UNAVAILABLE;
@end

// A required argument is empty.
@interface Qor_sdkValidationParamsExceptionEmptyParamsException : Qor_sdkValidationParamsException
QOR_SDK_FACTORY_ONLY
+ (Qor_sdkValidationParamsExceptionEmptyParamsException *)emptyParamsException;
@end

NS_ASSUME_NONNULL_END
