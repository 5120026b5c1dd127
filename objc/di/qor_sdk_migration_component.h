#pragma once

// Qor_sdkMigrationComponent: builds the token hand-over API object (Qor_sdkQorMigration) over an
// SDK's root container, a new one with its own use cases per call, sharing the container's
// stores and repositories.
//
// Hosts have no root container to give it (no exported operation hands one out): they reach the
// same API object through -[Qor_sdkIosQorSdk provideMigrationInteractor]. The component keeps
// its container alive as long as it lives. Equality, hash and text are identity's
// (Qor_sdkBase). Main thread.

#import "base/qor_sdk_base.h"
#import "di/qor_sdk_container.h"
#import "protocols/qor_sdk_qor_migration.h"

NS_ASSUME_NONNULL_BEGIN

@interface Qor_sdkMigrationComponent : Qor_sdkBase {
 @private
  void *_qorCore;
}
// Raises NSInvalidArgumentException (and releases the receiver) when `rootScope` is not an SDK
// root container. -init (for a host that reaches it at run time) raises NSGenericException.
- (instancetype)initWithRootScope:(Qor_sdkContainer *)rootScope;
QOR_SDK_INIT_UNAVAILABLE

// A new API object, answering its protocol.
- (id<Qor_sdkQorMigration>)provideMigration;
@end

NS_ASSUME_NONNULL_END
