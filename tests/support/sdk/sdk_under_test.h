#pragma once

#include <chrono>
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
#include "qor/data/datasources/local/device/device_local_data_source.h"
#include "qor/data/datasources/local/user/user_local_data_source.h"
#include "qor/data/datasources/settings/auth_settings.h"
#include "qor/di/http/common_http_client.h"
#include "qor/sdk/qor_sdk.h"
#include "sdk/test_device_provider.h"

namespace qor::testing {

struct SdkUnderTestOptions {
  bool enableLogging = false;
  http::HttpTimeouts timeouts = kHttpClientTimeouts;
  // Shortened by tests where another process holds a lock for good.
  std::chrono::milliseconds lockWaitLimit = di::kLockWaitLimit;
};

// The SDK as a host starts it, for integration tests and benchmarks: a QorSdk over the libcurl
// engine factory, the shared database of the app container's "qorsdk.db" and `device`, the
// platform device provider (shared with the test so it can change its values). With logging on
// the SDK registers no writer of its own: the test adds the writers it reads.
//
// Files live in the app container at $HOME (database, settings file, secure-store file), so
// point HOME at a temporary folder first; nothing is touched before the first operation.
//
// Threads: every API object runs on the executor of the coroutine that awaits it (the test's
// main queue). Destroy it only once every operation started on it has ended.
class SdkUnderTest {
 public:
  explicit SdkUnderTest(std::shared_ptr<TestDeviceProvider> device,
                        SdkUnderTestOptions options = {});
  SdkUnderTest(const SdkUnderTest&) = delete;
  SdkUnderTest& operator=(const SdkUnderTest&) = delete;

  // A new API object on each call, from the composition root.
  std::shared_ptr<QorAuth> auth() { return sdk_.provideAuth(); }
  std::shared_ptr<QorAuthorizedUser> authorizedUser() { return sdk_.provideAuthorizedUser(); }
  std::shared_ptr<QorUnauthorizedUser> unauthorizedUser() { return sdk_.provideUnauthorizedUser(); }
  std::shared_ptr<QorUserAccess> userAccess() { return sdk_.provideUserAccess(); }
  std::shared_ptr<QorMigration> migration() { return sdk_.provideMigration(); }
  std::shared_ptr<QorToken> token() { return sdk_.provideToken(); }
  std::shared_ptr<QorTools> tools() { return sdk_.provideTools(); }

  // The stored state, for assertions: the root's own stores (the device store reads the root's
  // settings and secure store, as every auth object's does).
  AuthSettings& authSettings() { return *authSettings_; }
  UserLocalCache& userCache();
  DeviceLocalDataSource& deviceStore() { return *deviceStore_; }
  const TokenRefreshLock& tokenRefreshLock() const { return *tokenRefreshLock_; }

  QorSdk& sdk() { return sdk_; }

 private:
  QorSdk sdk_;
  std::shared_ptr<AuthSettings> authSettings_;
  std::shared_ptr<UserLocalDataSource> userLocal_;
  std::shared_ptr<DeviceLocalDataSource> deviceStore_;
  std::shared_ptr<TokenRefreshLock> tokenRefreshLock_;
};

}  // namespace qor::testing
