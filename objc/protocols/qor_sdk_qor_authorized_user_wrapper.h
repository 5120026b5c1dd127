#pragma once

// The SDK's QorAuthorizedUser as an object answering Qor_sdkQorAuthorizedUser (api_wrapper.h).
// Internal.

#import "protocols/api_wrapper.h"
#import "protocols/qor_sdk_qor_authorized_user.h"
#include "qor/api/features/user/qor_authorized_user.h"

NS_ASSUME_NONNULL_BEGIN

@interface Qor_sdkQorAuthorizedUserWrapper : Qor_sdkApiWrapper <Qor_sdkQorAuthorizedUser>
@end

namespace qor::objc {

// The object answering Qor_sdkQorAuthorizedUser for `api` (autoreleased).
id<Qor_sdkQorAuthorizedUser> toObjc(std::shared_ptr<QorAuthorizedUser> api);

// The QorAuthorizedUser behind such an object; null for any other object.
std::shared_ptr<QorAuthorizedUser> sdkQorAuthorizedUserOf(id _Nullable object);

}  // namespace qor::objc

NS_ASSUME_NONNULL_END
