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
#include "qor/db/qor_sdk_database.h"
#include "qor/di/components/root/root_component.h"
#include "qor/di/http/common_http_client.h"
#include "qor/di/http/http_engine_factory.h"
#include "qor/domain/device/device_provider.h"
#include "qor/platform/log/log_writer.h"

namespace qor {

// Settings of an SDK object that hosts leave at their defaults.
struct QorSdkOptions {
  // The limits of every request of the SDK's HTTP client; tests that wait for one shorten them.
  http::HttpTimeouts httpTimeouts = kHttpClientTimeouts;
  // How long an operation waits for another process (an app extension, say) that holds the
  // account lock or the token-refresh lock: past it the operation fails, saying which lock file
  // another process holds, and changes nothing. The waiting keeps the main queue running.
  // Both locks are shared by the SDK objects of the process: every wait has the limit of the SDK
  // object that last began to use that lock, whichever object waits.
  std::chrono::milliseconds lockWaitLimit = di::kLockWaitLimit;
};

// The SDK below its host-facing surface: hands out the seven API objects, a new one per call,
// all of one SDK object sharing its composition root (stores, HTTP client, repositories).
//
// Start-up only builds the composition root's definitions: it sends no request, runs no SQL
// statement and reads no setting. The engine factory is asked for an engine when the HTTP client
// is first needed. Give every SDK object of a process the same database object per file
// (sharedDatabase), so that one object's writes reach the other's live queries.
//
// With `enableLogging` on, `logWriter` becomes the process's log writer unless an SDK object
// registered one before (so a second SDK object never doubles a line); with it off nothing is
// registered. The writer is not kept otherwise.
//
// Owns its composition root; the API objects it hands out keep what they use alive and may
// outlive it. Threads: the host's main thread, for start-up and every call. No call throws with
// the SDK's own bindings.
class QorSdk {
 public:
  QorSdk(std::shared_ptr<HttpEngineFactory> httpConfig,
         std::shared_ptr<DeviceProvider> deviceProvider,
         std::shared_ptr<db::QorSdkDatabase> database, std::shared_ptr<log::LogWriter> logWriter,
         bool enableLogging, QorSdkOptions options = {});
  QorSdk(const QorSdk&) = delete;
  QorSdk& operator=(const QorSdk&) = delete;

  std::shared_ptr<QorAuth> provideAuth();
  std::shared_ptr<QorAuthorizedUser> provideAuthorizedUser();
  std::shared_ptr<QorUnauthorizedUser> provideUnauthorizedUser();
  std::shared_ptr<QorUserAccess> provideUserAccess();
  std::shared_ptr<QorTools> provideTools();
  std::shared_ptr<QorMigration> provideMigration();
  std::shared_ptr<QorToken> provideToken();

  // For tests, and for the root container's Objective-C object (which keeps this object alive).
  di::RootComponent& rootComponent() { return *rootComponent_; }

 private:
  std::unique_ptr<di::RootComponent> rootComponent_;
};

}  // namespace qor
