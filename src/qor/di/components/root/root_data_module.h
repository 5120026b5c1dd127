#pragma once

#include "qor/di/container/module.h"

namespace qor::di {

// "rootDataModule", the fourth module of the root: the repositories. Untagged singletons, in
// this order: the seven data-to-domain mappers (UserMapper, UserPermissionsMapper,
// FeaturesMapper, UserSettingsMapper, SubscriberMapper, AccountMapper, AppSettingsMapper),
// UserTokenLocalMapper and the four repositories (TokenRepository, UserRepository,
// ChildUserRepository, AuthRepository), each bound under its interface only. Every API object
// of one SDK object reaches the same repositories.
Module rootDataModule();

}  // namespace qor::di
