#pragma once

// How the start-up object makes each interactor around a new C++ API object of the SDK (one
// interactor per object; the interactor runs it directly). Internal. Each returns a new
// interactor (autoreleased); main thread.

#import <Foundation/Foundation.h>

#include <memory>

#import "adapters/qor_sdk_qor_auth_interactor.h"
#import "adapters/qor_sdk_qor_authorized_user_interactor.h"
#import "adapters/qor_sdk_qor_migration_interactor.h"
#import "adapters/qor_sdk_qor_token_interactor.h"
#import "adapters/qor_sdk_qor_tools_interactor.h"
#import "adapters/qor_sdk_qor_unauthorized_user_interactor.h"
#import "adapters/qor_sdk_qor_user_access_interactor.h"
#include "qor/api/features/auth/qor_auth.h"
#include "qor/api/features/migration/qor_migration.h"
#include "qor/api/features/token/qor_token.h"
#include "qor/api/features/tools/qor_tools.h"
#include "qor/api/features/user/qor_authorized_user.h"
#include "qor/api/features/user/qor_unauthorized_user.h"
#include "qor/api/features/user/qor_user_access.h"

NS_ASSUME_NONNULL_BEGIN

namespace qor::objc {

// `api` must not be null.
Qor_sdkQorAuthInteractor* makeInteractor(std::shared_ptr<QorAuth> api);
Qor_sdkQorAuthorizedUserInteractor* makeInteractor(std::shared_ptr<QorAuthorizedUser> api);
Qor_sdkQorMigrationInteractor* makeInteractor(std::shared_ptr<QorMigration> api);
Qor_sdkQorTokenInteractor* makeInteractor(std::shared_ptr<QorToken> api);
Qor_sdkQorToolsInteractor* makeInteractor(std::shared_ptr<QorTools> api);
Qor_sdkQorUnauthorizedUserInteractor* makeInteractor(std::shared_ptr<QorUnauthorizedUser> api);
Qor_sdkQorUserAccessInteractor* makeInteractor(std::shared_ptr<QorUserAccess> api);

}  // namespace qor::objc

NS_ASSUME_NONNULL_END
