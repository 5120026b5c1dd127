#pragma once

#include <memory>

#include "qor/api/features/auth/qor_auth.h"
#include "qor/api/features/migration/qor_migration.h"
#include "qor/api/features/token/qor_token.h"
#include "qor/api/features/tools/qor_tools.h"
#include "qor/api/features/user/qor_authorized_user.h"
#include "qor/api/features/user/qor_unauthorized_user.h"
#include "qor/api/features/user/qor_user_access.h"
#include "qor/data/core/local/user/user_local_cache.h"
#include "qor/data/core/remote/feature/token_refresh_lock.h"
#include "qor/data/core/settings/auth_settings_impl.h"
#include "qor/data/datasources/local/device/device_local_data_source.h"
#include "qor/di/http/common_http_client.h"
#include "sdk/test_device_provider.h"

namespace qor::testing {

struct HandWiredSdkOptions {
  bool enableLogging = false;
  http::HttpTimeouts timeouts = kHttpClientTimeouts;
};

// The SDK's object graph built by hand for integration tests and benchmarks, the way the
// composition root's modules build it: one instance per process of the stores, the database,
// the HTTP client over the libcurl engine, the remote data sources, AuthRepositoryImpl,
// TokenRepositoryImpl, UserRepositoryImpl, ChildUserRepositoryImpl, FailureMapperImpl and
// EmptyValueValidator, and the three process-wide locks (token refresh, account, device id);
// every other repository, mapper, validator, use case and interactor anew for each API object.
//
// Files live in the app container at $HOME (database, settings file, secure-store file), so
// point HOME at a temporary folder first; nothing is touched before the first operation.
// `device` is the platform device provider, shared with the test so it can change its values.
//
// Threads: every API object runs on the executor of the coroutine that awaits it (the test's
// main queue). Destroy the SDK only once every operation started on it has ended.
class HandWiredSdk {
 public:
  explicit HandWiredSdk(std::shared_ptr<const DeviceProvider> device,
                        HandWiredSdkOptions options = {});
  ~HandWiredSdk();
  HandWiredSdk(const HandWiredSdk&) = delete;
  HandWiredSdk& operator=(const HandWiredSdk&) = delete;

  // A new API object on each call.
  std::shared_ptr<QorAuth> auth();
  std::shared_ptr<QorAuthorizedUser> authorizedUser();
  std::shared_ptr<QorUnauthorizedUser> unauthorizedUser();
  std::shared_ptr<QorUserAccess> userAccess();
  std::shared_ptr<QorMigration> migration();
  std::shared_ptr<QorToken> token();
  std::shared_ptr<QorTools> tools();

  // The stored state, for assertions.
  AuthSettings& authSettings();
  UserLocalCache& userCache();
  DeviceLocalDataSource& deviceStore();
  const TokenRefreshLock& tokenRefreshLock() const;

 private:
  struct Root;
  std::unique_ptr<Root> root_;
};

}  // namespace qor::testing
