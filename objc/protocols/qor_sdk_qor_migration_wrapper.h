#pragma once

// The SDK's QorMigration as an object answering Qor_sdkQorMigration (api_wrapper.h). Internal.

#import "protocols/api_wrapper.h"
#import "protocols/qor_sdk_qor_migration.h"
#include "qor/api/features/migration/qor_migration.h"

NS_ASSUME_NONNULL_BEGIN

@interface Qor_sdkQorMigrationWrapper : Qor_sdkApiWrapper <Qor_sdkQorMigration>
@end

namespace qor::objc {

// The object answering Qor_sdkQorMigration for `api` (autoreleased).
id<Qor_sdkQorMigration> toObjc(std::shared_ptr<QorMigration> api);

// The QorMigration behind such an object; null for any other object.
std::shared_ptr<QorMigration> sdkQorMigrationOf(id _Nullable object);

}  // namespace qor::objc

NS_ASSUME_NONNULL_END
