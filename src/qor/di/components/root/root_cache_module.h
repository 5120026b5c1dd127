#pragma once

#include <memory>

#include "qor/db/qor_sdk_database.h"
#include "qor/di/container/module.h"

namespace qor::di {

// "rootCacheModule", the second module of the root: the user cache. Singletons, in this order:
// the six local mappers (UserLocalMapper, UserPermissionsLocalMapper, FeaturesLocalMapper,
// SubscriberLocalMapper, AccountLocalMapper, AppSettingsLocalMapper), the child-profile staging
// area (ChildProfileStaging, only under CacheTag::ProfileDiskCache), the account the reads answer
// while one is held (HeldAccount, shared by every SDK object on `database`; the user and token
// repositories answer from it) and the user local data source (UserLocalDataSource) over the
// query objects of `database`. The data source keeps the database alive; creating it runs no
// statement and reads no setting.
Module rootCacheModule(std::shared_ptr<db::QorSdkDatabase> database);

}  // namespace qor::di
