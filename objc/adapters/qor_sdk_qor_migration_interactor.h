#pragma once

// The host's entry to handing over the tokens of a login it made earlier. Calls follow the rules
// in qor_sdk_qor_auth_interactor.h. Main thread only.

#import "api/qor_sdk_configuration_migration_params.h"
#import "base/qor_sdk_base.h"
#import "core/qor_sdk_hv_result.h"
#import "core/qor_sdk_task_scope.h"
#import "protocols/qor_sdk_qor_migration.h"

NS_ASSUME_NONNULL_BEGIN

@interface Qor_sdkQorMigrationInteractor : Qor_sdkBase <Qor_sdkTaskScope> {
 @private
  void *_qorCore;
}
- (instancetype)initWithHvMigration:(id<Qor_sdkQorMigration>)hvMigration;
QOR_SDK_INIT_UNAVAILABLE

// Stores the tokens, then loads the profile, so the user counts as signed in.
- (void)migrationParams:(Qor_sdkConfigurationMigrationParams *)params
               callback:(nullable void (^)(Qor_sdkHvResult *result))callback;
@end

NS_ASSUME_NONNULL_END
