#pragma once

// The token hand-over of an interactor's API object (Qor_sdkQorMigrationInteractor). Completion
// handlers as in qor_sdk_qor_auth.h.

#import <Foundation/Foundation.h>

#import "api/qor_sdk_configuration_migration_params.h"
#import "base/qor_sdk_unit.h"

NS_ASSUME_NONNULL_BEGIN

@protocol Qor_sdkQorMigration
@required
- (void)migrationParams:(Qor_sdkConfigurationMigrationParams *)params
      completionHandler:
          (void (^)(Qor_sdkUnit *_Nullable result, NSError *_Nullable error))completionHandler;
@end

NS_ASSUME_NONNULL_END
