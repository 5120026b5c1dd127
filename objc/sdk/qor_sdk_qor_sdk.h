#pragma once

// Qor_sdkQorSdk: the SDK below its Objective-C surface, as an object. It hands out the seven API
// objects, a new one per call, through their protocols; all of one facade share its stores,
// HTTP client and repositories.
//
// It has no initializer, and no exported operation hands one to the host: the only instance is
// the one a Qor_sdkIosQorSdk keeps, and hosts reach the API objects through that object's
// interactors. Equality, hash and text are identity's (Qor_sdkBase). Main thread.

#import "base/qor_sdk_base.h"
#import "protocols/qor_sdk_qor_auth.h"
#import "protocols/qor_sdk_qor_authorized_user.h"
#import "protocols/qor_sdk_qor_migration.h"
#import "protocols/qor_sdk_qor_token.h"
#import "protocols/qor_sdk_qor_tools.h"
#import "protocols/qor_sdk_qor_unauthorized_user.h"
#import "protocols/qor_sdk_qor_user_access.h"

NS_ASSUME_NONNULL_BEGIN

@interface Qor_sdkQorSdk : Qor_sdkBase {
 @private
  void *_qorCore;
}
QOR_SDK_FACTORY_ONLY
- (id<Qor_sdkQorAuth>)provideAuth;
- (id<Qor_sdkQorAuthorizedUser>)provideAuthorizedUser;
- (id<Qor_sdkQorUnauthorizedUser>)provideUnauthorizedUser;
- (id<Qor_sdkQorUserAccess>)provideUserAccess;
- (id<Qor_sdkQorTools>)provideTools;
- (id<Qor_sdkQorMigration>)provideMigration;
- (id<Qor_sdkQorToken>)provideToken;
@end

// The facade's companion object: one object for the whole process, without members of its own.
@interface Qor_sdkQorSdkCompanion : Qor_sdkBase
QOR_SDK_FACTORY_ONLY
+ (Qor_sdkQorSdkCompanion *)companion;
@end

NS_ASSUME_NONNULL_END
