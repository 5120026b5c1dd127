#pragma once

// The SDK's QorAuth as an object answering Qor_sdkQorAuth (api_wrapper.h). Internal.

#import "protocols/api_wrapper.h"
#import "protocols/qor_sdk_qor_auth.h"
#include "qor/api/features/auth/qor_auth.h"

NS_ASSUME_NONNULL_BEGIN

@interface Qor_sdkQorAuthWrapper : Qor_sdkApiWrapper <Qor_sdkQorAuth>
@end

namespace qor::objc {

// The object answering Qor_sdkQorAuth for `api` (autoreleased).
id<Qor_sdkQorAuth> toObjc(std::shared_ptr<QorAuth> api);

// The QorAuth behind such an object; null for any other object.
std::shared_ptr<QorAuth> sdkQorAuthOf(id _Nullable object);

}  // namespace qor::objc

NS_ASSUME_NONNULL_END
