#pragma once

// The SDK's QorTools as an object answering Qor_sdkQorTools (api_wrapper.h). Internal.

#import "protocols/api_wrapper.h"
#import "protocols/qor_sdk_qor_tools.h"
#include "qor/api/features/tools/qor_tools.h"

NS_ASSUME_NONNULL_BEGIN

@interface Qor_sdkQorToolsWrapper : Qor_sdkApiWrapper <Qor_sdkQorTools>
@end

namespace qor::objc {

// The object answering Qor_sdkQorTools for `api` (autoreleased).
id<Qor_sdkQorTools> toObjc(std::shared_ptr<QorTools> api);

// The QorTools behind such an object; null for any other object.
std::shared_ptr<QorTools> sdkQorToolsOf(id _Nullable object);

}  // namespace qor::objc

NS_ASSUME_NONNULL_END
