/*
 * Registers the mappers and the four repositories that join the local and remote data sources. The
 * creators run at lookup, not at registration, so they may ask for bindings of a module imported
 * later: TokenRepository needs AccountLock, which the logic module adds after this one. Because
 * the bindings are singletons, repositories that look up the same type work on the same object,
 * and this is how they share token settings, locks and the held account.
 */
#include "qor/di/components/root/root_data_module.h"

#include <memory>
#include <utility>

#include "qor/data/core/remote/feature/token_refresh_lock.h"
#include "qor/data/repositories/auth_repository_impl.h"
#include "qor/data/repositories/child_user_repository_impl.h"
#include "qor/data/repositories/token_repository_impl.h"
#include "qor/data/repositories/user_repository_impl.h"
#include "qor/di/components/root/bind_stateless.h"
#include "qor/di/container/container.h"
#include "qor/domain/common/account_lock.h"

namespace qor::di {
Module rootDataModule() {
  return Module("rootDataModule", [](Container& module) {
    bindStateless<UserMapper>(module);
    bindStateless<UserPermissionsMapper>(module);
    bindStateless<FeaturesMapper>(module);
    bindStateless<UserSettingsMapper>(module);
    bindStateless<SubscriberMapper>(module);
    bindStateless<AccountMapper>(module);
    bindStateless<AppSettingsMapper>(module);
    // Needs the token store, so bindStateless, which passes no arguments, cannot make it.
    module.singleton<UserTokenLocalMapper>(
        [](Container& c) { return std::make_shared<UserTokenLocalMapper>(c.get<AuthSettings>()); });
    // Looking this up can build much of the root. With a database present, the creator of
    // AccountLock also makes CacheFileCheck, and that makes UserLocalDataSource. AccountLock and
    // its check must therefore not look up TokenRepository, or the creators would go round in a
    // circle.
    module.singleton<TokenRepository>([](Container& c) {
      auto authSettings = c.get<AuthSettings>();
      auto refreshTokenRemoteDataSource = c.get<RefreshTokenRemoteDataSource>();
      // The same lock that UserRepository receives below; the two exclude each other only while
      // both look it up here instead of making their own.
      auto refreshLock = c.get<TokenRefreshLock>();
      // The host's renewal never runs inside a switch or a reload, here or in another process.
      auto accountLock = c.get<AccountLock>();
      // The read-out answers the account the reads answer while a switch or a reload runs.
      auto heldAccount = c.get<HeldAccount>();
      return std::make_shared<TokenRepositoryImpl>(
          std::move(authSettings), std::move(refreshTokenRemoteDataSource), std::move(refreshLock),
          std::move(accountLock), std::move(heldAccount));
    });
    // Gets the refresh lock but not the account lock; AuthInteractor is given the account lock
    // directly.
    module.singleton<UserRepository>([](Container& c) {
      auto authSettings = c.get<AuthSettings>();
      auto userLocalDataSource = c.get<UserLocalDataSource>();
      auto userRemoteDataSource = c.get<UserRemoteDataSource>();
      auto userMapper = c.get<UserMapper>();
      auto userPermissionsMapper = c.get<UserPermissionsMapper>();
      auto featuresMapper = c.get<FeaturesMapper>();
      auto userSettingsMapper = c.get<UserSettingsMapper>();
      auto subscriberMapper = c.get<SubscriberMapper>();
      auto accountMapper = c.get<AccountMapper>();
      auto appSettingsMapper = c.get<AppSettingsMapper>();
      // Both wipes wait for a running token refresh.
      auto refreshLock = c.get<TokenRefreshLock>();
      // The same object that TokenRepository was given, so that user data and token read-outs
      // agree on which account is current.
      auto heldAccount = c.get<HeldAccount>();
      // The constructor takes the permissions, features and app settings mappers before
      // userMapper, unlike the lookups above. The mappers have distinct types, so a wrong order
      // here does not compile.
      return std::make_shared<UserRepositoryImpl>(
          std::move(authSettings), std::move(userLocalDataSource), std::move(userRemoteDataSource),
          std::move(userPermissionsMapper), std::move(featuresMapper), std::move(appSettingsMapper),
          std::move(userMapper), std::move(userSettingsMapper), std::move(subscriberMapper),
          std::move(accountMapper), std::move(refreshLock), std::move(heldAccount));
    });
    // Shares the local and remote data sources and the settings mapper with UserRepository, but
    // gets neither the token store, the refresh lock nor the held account.
    module.singleton<ChildUserRepository>([](Container& c) {
      auto userLocalDataSource = c.get<UserLocalDataSource>();
      auto userRemoteDataSource = c.get<UserRemoteDataSource>();
      auto userSettingsMapper = c.get<UserSettingsMapper>();
      return std::make_shared<ChildUserRepositoryImpl>(std::move(userLocalDataSource),
                                                       std::move(userRemoteDataSource),
                                                       std::move(userSettingsMapper));
    });
    // Receives the token store twice: directly, and inside UserTokenLocalMapper. Both are the same
    // singleton and must stay so, or the mapper would work from other tokens than the repository.
    module.singleton<AuthRepository>([](Container& c) {
      auto authRemoteDataSource = c.get<AuthRemoteDataSource>();
      auto authSettings = c.get<AuthSettings>();
      auto userTokenLocalMapper = c.get<UserTokenLocalMapper>();
      return std::make_shared<AuthRepositoryImpl>(std::move(authRemoteDataSource),
                                                  std::move(authSettings),
                                                  std::move(userTokenLocalMapper));
    });
  });
}

}  // namespace qor::di
