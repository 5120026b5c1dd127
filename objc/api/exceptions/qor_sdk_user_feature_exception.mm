#import "api/exceptions/qor_sdk_user_feature_exception.h"

#import "bridge/base_private.h"
#import "bridge/failures.h"

@implementation Qor_sdkUserFeatureException

QOR_GROUPING_FAILURE("UserFeatureException")

@end

@implementation Qor_sdkUserFeatureExceptionUniversalUserOnlyException
QOR_FAILURE_NAME("UserFeatureException.UniversalUserOnlyException")
QOR_SINGLE_FAILURE(universalUserOnlyException, kUniversalUserOnly)
@end

@implementation Qor_sdkUserFeatureExceptionAuthorizedUserOnlyException
QOR_FAILURE_NAME("UserFeatureException.AuthorizedUserOnlyException")
QOR_SINGLE_FAILURE(authorizedUserOnlyException, kAuthorizedUserOnly)
@end
