#import "api/exceptions/qor_sdk_validation_params_exception.h"

#import "bridge/base_private.h"
#import "bridge/failures.h"

@implementation Qor_sdkValidationParamsException

QOR_GROUPING_FAILURE("ValidationParamsException")

@end

@implementation Qor_sdkValidationParamsExceptionEmptyParamsException
QOR_FAILURE_NAME("ValidationParamsException.EmptyParamsException")
QOR_SINGLE_FAILURE(emptyParamsException, kEmptyParams)
@end
