/*
 * Starts a real QorSdk and keeps shared handles to the stores looked up once in its root scope, so
 * that assertions read the state the SDK itself works on.
 */
#include "sdk/sdk_under_test.h"

#include <stdexcept>
#include <utility>

#include "objc/providers/curl_http_engine_factory.h"
#include "qor/data/core/local/device/device_local_data_source_impl.h"
#include "qor/data/core/local/user/user_local_data_source_impl.h"
#include "qor/platform/app_container.h"
#include "qor/sdk/shared_database.h"

namespace qor::testing {

SdkUnderTest::SdkUnderTest(std::shared_ptr<TestDeviceProvider> device, SdkUnderTestOptions options)
    : sdk_(
          std::make_shared<CurlHttpEngineFactory>(), std::move(device),
          sharedDatabase(platform::AppContainer::fromHome().databasesDir() / "qorsdk.db"), nullptr,
          options.enableLogging,
          QorSdkOptions{.httpTimeouts = options.timeouts, .lockWaitLimit = options.lockWaitLimit}) {
  // Looking up the stores creates them as the first operation would; none reads a file yet.
  auto& root = sdk_.rootComponent().rootScope();
  authSettings_ = root.get<AuthSettings>();
  userLocal_ = root.get<UserLocalDataSource>();
  // A separate object over the root's settings and secure stores, so it sees what the SDK wrote to
  // them.
  deviceStore_ = std::make_shared<DeviceLocalDataSourceImpl>(root.get<platform::SettingsStore>(),
                                                             root.get<platform::SecureStore>());
  tokenRefreshLock_ = root.get<TokenRefreshLock>();
}

UserLocalCache& SdkUnderTest::userCache() {
  // The cache is reached through the implementation class, not the interface; with any other
  // implementation the cast gives null and the call throws.
  auto* local = dynamic_cast<UserLocalDataSourceImpl*>(userLocal_.get());
  if (local == nullptr) throw std::logic_error("the root's user data source has no cache");
  return local->cache();
}

}  // namespace qor::testing
