#pragma once

// The set-up of the service's base URLs, by an interactor's API object
// (Qor_sdkQorToolsInteractor). Completion handlers as in qor_sdk_qor_auth.h.

#import <Foundation/Foundation.h>

#import "api/qor_sdk_configuration_base_urls_params.h"
#import "base/qor_sdk_unit.h"

NS_ASSUME_NONNULL_BEGIN

@protocol Qor_sdkQorTools
@required
- (void)setupUrlsBaseUrls:(Qor_sdkConfigurationBaseUrlsParams *)baseUrls
        completionHandler:
            (void (^)(Qor_sdkUnit *_Nullable result, NSError *_Nullable error))completionHandler;
@end

NS_ASSUME_NONNULL_END
