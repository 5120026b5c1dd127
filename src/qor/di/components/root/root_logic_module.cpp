/*
 * Registers the validators, use cases and locks that sit on top of the repositories. The use cases
 * are bound as providers and build on one another: GetAccountDataUseCase takes GetProfileUseCase
 * and AuthChildSubscriberUseCase, which in turn takes GetChildProfileUseCase, and they end at the
 * root's repositories. The locks are process-wide objects that the root holds as singletons, so
 * separate roots meet on the same lock. AccountLock is also fitted with a lock file and, when
 * there is a database, a check of its file.
 */
#include "qor/di/components/root/root_logic_module.h"

#include <utility>

#include "qor/data/core/local/user/cache_file_check.h"
#include "qor/di/components/root/platform_stores.h"
#include "qor/di/components/root/process_wide.h"
#include "qor/di/container/container.h"
#include "qor/di/tags/exception_mapper_tag.h"
#include "qor/di/tags/validator_tag.h"
#include "qor/domain/common/account_lock.h"
#include "qor/domain/common/empty_value_validator.h"
#include "qor/domain/logic/device/device_id_lock.h"
#include "qor/domain/logic/device/get_device_id_use_case.h"
#include "qor/domain/logic/user/usecase/auth_child_subscriber_use_case.h"
#include "qor/domain/logic/user/usecase/get_account_data_use_case.h"
#include "qor/domain/logic/user/usecase/get_child_profile_use_case.h"
#include "qor/domain/logic/user/usecase/get_profile_use_case.h"
#include "qor/domain/mapper/failure_mapper_impl.h"

namespace qor::di {

Module rootLogicModule(std::shared_ptr<DeviceProvider> deviceProvider,
                       std::shared_ptr<db::QorSdkDatabase> database,
                       std::chrono::milliseconds lockWaitLimit) {
  return Module("rootLogicModule", [deviceProvider = std::move(deviceProvider),
                                    database = std::move(database),
                                    lockWaitLimit](Container& module) {
    module.singleton<FailureMapper>(ExceptionMapperTag::Failure, [](Container&) {
      return std::make_shared<FailureMapperImpl>();
    });
    module.singleton<Validator>(ValidatorTag::EmptyValue,
                                [](Container&) { return std::make_shared<EmptyValueValidator>(); });
    // Although bound as a provider, this makes nothing: each lookup returns the one object
    // captured from the caller.
    module.provider<DeviceProvider>([deviceProvider](Container&) { return deviceProvider; });
    module.provider<GetDeviceIdUseCase>([](Container& c) {
      auto deviceProvider = c.get<DeviceProvider>();
      // This module binds no DeviceRepository; it has to come from the container that the lookup
      // started in.
      auto deviceRepository = c.get<DeviceRepository>();
      auto lock = c.get<DeviceIdLock>();
      return std::make_shared<GetDeviceIdUseCase>(std::move(deviceProvider),
                                                  std::move(deviceRepository), std::move(lock));
    });
    module.provider<GetChildProfileUseCase>([](Container& c) {
      return std::make_shared<GetChildProfileUseCase>(c.get<ChildUserRepository>());
    });
    module.provider<AuthChildSubscriberUseCase>([](Container& c) {
      auto getChildProfileUseCase = c.get<GetChildProfileUseCase>();
      auto authRepository = c.get<AuthRepository>();
      auto userRepository = c.get<UserRepository>();
      auto deviceProvider = c.get<DeviceProvider>();
      return std::make_shared<AuthChildSubscriberUseCase>(
          std::move(getChildProfileUseCase), std::move(authRepository), std::move(userRepository),
          std::move(deviceProvider));
    });
    module.provider<GetProfileUseCase>(
        [](Container& c) { return std::make_shared<GetProfileUseCase>(c.get<UserRepository>()); });
    module.provider<GetAccountDataUseCase>([](Container& c) {
      auto getProfileUseCase = c.get<GetProfileUseCase>();
      auto authChildSubscriberUseCase = c.get<AuthChildSubscriberUseCase>();
      auto userRepository = c.get<UserRepository>();
      auto authRepository = c.get<AuthRepository>();
      // The repositories go in as auth, then user, the reverse of the lookups above.
      return std::make_shared<GetAccountDataUseCase>(
          std::move(getProfileUseCase), std::move(authChildSubscriberUseCase),
          std::move(authRepository), std::move(userRepository));
    });
    // Keeps the database as well as the data source over it, and is a singleton so that the
    // account lock's creator and the root refer to one check.
    module.singleton<CacheFileCheck>([database](Container& c) {
      return std::make_shared<CacheFileCheck>(database, c.get<AuthSettings>(),
                                              c.get<UserLocalDataSource>());
    });
    module.singleton<AccountLock>([database, lockWaitLimit](Container& c) {
      // This creator runs once for each root, but the lock it gets may already be in use by
      // another. Two roots with databases thus give one lock with two hold checks, one for each
      // root. The process keeps just a weak reference, so it is the root's singleton that keeps
      // the lock alive.
      auto lock = processWide<AccountLock>();
      // Another process on the same files changes the same account.
      lock->holdAcrossProcesses(lockFileBesideSecureStore(AccountLock::kLockFileName),
                                lockWaitLimit);
      // An account operation never starts on a database file removed, replaced or truncated
      // meanwhile: neither writing on into a file the next process does not find, nor answering
      // from another account's rows. Checked for as long as this root holds the check.
      if (database) {
        // Skipped without a database, because the creator of CacheFileCheck looks up
        // UserLocalDataSource, whose creator calls into the database.
        auto check = c.get<CacheFileCheck>();
        // The function captures a plain pointer. A captured shared_ptr would let the process-wide
        // lock keep this root's check, and through it the database, alive after the root has gone.
        // The shared pointer passed beside it ties the function to the check's lifetime.
        lock->addHoldCheck(check, [check = check.get()] { return check->run(); });
      }
      return lock;
    });
    // Shared across the process like AccountLock, but given no lock file or hold check at this
    // point.
    module.singleton<DeviceIdLock>([](Container&) { return processWide<DeviceIdLock>(); });
  });
}

}  // namespace qor::di
