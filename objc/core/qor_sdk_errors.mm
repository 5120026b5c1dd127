#import "core/qor_sdk_errors.h"

extern "C" {

NSString *const Qor_sdkErrorDomain = @"Qor_sdkErrorDomain";
NSString *const Qor_sdkFailureKey = @"Qor_sdkFailure";
NSString *const Qor_sdkHvResultFailureException = @"Qor_sdkHvResultFailureException";

}  // extern "C"
