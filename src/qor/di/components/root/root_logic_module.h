#pragma once

#include <chrono>
#include <memory>

#include "qor/db/qor_sdk_database.h"
#include "qor/di/container/module.h"
#include "qor/domain/device/device_provider.h"

namespace qor::di {

// "rootLogicModule", the last module of the root: the shared pieces of the domain.
// - Singletons: the general failure mapper (FailureMapper under ExceptionMapperTag::Failure) and
//   the empty-value validator (Validator under ValidatorTag::EmptyValue), bound only with their
//   tags; the account lock (AccountLock) and the device-id lock (DeviceIdLock), each the one of
//   the process while any SDK object holds it; and this root's CacheFileCheck over `database`,
//   which each hold of the account lock runs first while the root lives: a database file changed
//   under the SDK is treated as a lost cache. The account lock also holds its lock file against
//   other processes, waiting at most `lockWaitLimit` for it; since the lock is shared, each wait
//   has the limit of the SDK object that last began to use it.
// - Providers: DeviceProvider, always `deviceProvider` itself; and a new object at every lookup
//   of GetDeviceIdUseCase, GetChildProfileUseCase, AuthChildSubscriberUseCase, GetProfileUseCase
//   and GetAccountDataUseCase, over the shared repositories.
// GetDeviceIdUseCase needs a DeviceRepository, which only an authentication request binds: any
// other lookup of it fails with NotFoundException.
Module rootLogicModule(std::shared_ptr<DeviceProvider> deviceProvider,
                       std::shared_ptr<db::QorSdkDatabase> database,
                       std::chrono::milliseconds lockWaitLimit);

}  // namespace qor::di
