#import "api/exceptions/qor_sdk_feature_exception.h"

#import "bridge/base_private.h"
#import "bridge/failures.h"

@implementation Qor_sdkFeatureException

QOR_GROUPING_FAILURE("FeatureException")

@end
