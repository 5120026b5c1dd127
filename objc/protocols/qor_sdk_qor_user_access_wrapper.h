#pragma once

// The SDK's QorUserAccess as an object answering Qor_sdkQorUserAccess (api_wrapper.h). Internal.

#import "protocols/api_wrapper.h"
#import "protocols/qor_sdk_qor_user_access.h"
#include "qor/api/features/user/qor_user_access.h"

NS_ASSUME_NONNULL_BEGIN

@interface Qor_sdkQorUserAccessWrapper : Qor_sdkApiWrapper <Qor_sdkQorUserAccess>
@end

namespace qor::objc {

// The object answering Qor_sdkQorUserAccess for `api` (autoreleased).
id<Qor_sdkQorUserAccess> toObjc(std::shared_ptr<QorUserAccess> api);

// The QorUserAccess behind such an object; null for any other object.
std::shared_ptr<QorUserAccess> sdkQorUserAccessOf(id _Nullable object);

}  // namespace qor::objc

NS_ASSUME_NONNULL_END
