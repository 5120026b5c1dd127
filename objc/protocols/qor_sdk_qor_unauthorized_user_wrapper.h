#pragma once

// The SDK's QorUnauthorizedUser as an object answering Qor_sdkQorUnauthorizedUser (api_wrapper.h).
// Internal.

#import "protocols/api_wrapper.h"
#import "protocols/qor_sdk_qor_unauthorized_user.h"
#include "qor/api/features/user/qor_unauthorized_user.h"

NS_ASSUME_NONNULL_BEGIN

@interface Qor_sdkQorUnauthorizedUserWrapper : Qor_sdkApiWrapper <Qor_sdkQorUnauthorizedUser>
@end

namespace qor::objc {

// The object answering Qor_sdkQorUnauthorizedUser for `api` (autoreleased).
id<Qor_sdkQorUnauthorizedUser> toObjc(std::shared_ptr<QorUnauthorizedUser> api);

// The QorUnauthorizedUser behind such an object; null for any other object.
std::shared_ptr<QorUnauthorizedUser> sdkQorUnauthorizedUserOf(id _Nullable object);

}  // namespace qor::objc

NS_ASSUME_NONNULL_END
