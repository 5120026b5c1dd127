#pragma once

// The host's entry to setting up the service's base URLs, which every other operation needs
// first. Calls follow the rules in qor_sdk_qor_auth_interactor.h. Main thread only.

#import "api/qor_sdk_configuration_base_urls_params.h"
#import "base/qor_sdk_base.h"
#import "core/qor_sdk_hv_result.h"
#import "core/qor_sdk_task_scope.h"
#import "protocols/qor_sdk_qor_tools.h"

NS_ASSUME_NONNULL_BEGIN

@interface Qor_sdkQorToolsInteractor : Qor_sdkBase <Qor_sdkTaskScope> {
 @private
  void *_qorCore;
}
- (instancetype)initWithQorTools:(id<Qor_sdkQorTools>)qorTools;
QOR_SDK_INIT_UNAVAILABLE

- (void)setupUrlsBaseUrls:(Qor_sdkConfigurationBaseUrlsParams *)baseUrls
                 callback:(nullable void (^)(Qor_sdkHvResult *result))callback;
@end

NS_ASSUME_NONNULL_END
