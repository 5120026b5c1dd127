#pragma once

// The SDK's UrlProvider as an object answering Qor_sdkUrlProvider (api_wrapper.h): every
// selector answers at once. Internal.

#import "protocols/api_wrapper.h"
#import "protocols/qor_sdk_url_provider.h"
#include "qor/data/core/providers/url_provider.h"

NS_ASSUME_NONNULL_BEGIN

@interface Qor_sdkUrlProviderWrapper : Qor_sdkApiWrapper <Qor_sdkUrlProvider>
@end

namespace qor::objc {

// The object answering Qor_sdkUrlProvider for `api` (autoreleased).
id<Qor_sdkUrlProvider> toObjc(std::shared_ptr<UrlProvider> api);

// The UrlProvider behind such an object; null for any other object.
std::shared_ptr<UrlProvider> sdkUrlProviderOf(id _Nullable object);

}  // namespace qor::objc

NS_ASSUME_NONNULL_END
