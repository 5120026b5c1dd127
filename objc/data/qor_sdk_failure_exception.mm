#import "data/qor_sdk_failure_exception.h"

NSString *const Qor_sdkFailureException = @"Qor_sdkFailureException";
