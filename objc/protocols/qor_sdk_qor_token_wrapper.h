#pragma once

// The SDK's QorToken as an object answering Qor_sdkQorToken (api_wrapper.h). Internal.

#import "protocols/api_wrapper.h"
#import "protocols/qor_sdk_qor_token.h"
#include "qor/api/features/token/qor_token.h"

NS_ASSUME_NONNULL_BEGIN

@interface Qor_sdkQorTokenWrapper : Qor_sdkApiWrapper <Qor_sdkQorToken>
@end

namespace qor::objc {

// The object answering Qor_sdkQorToken for `api` (autoreleased).
id<Qor_sdkQorToken> toObjc(std::shared_ptr<QorToken> api);

// The QorToken behind such an object; null for any other object.
std::shared_ptr<QorToken> sdkQorTokenOf(id _Nullable object);

}  // namespace qor::objc

NS_ASSUME_NONNULL_END
