#pragma once

#include <chrono>
#include <cstddef>
#include <memory>

#include "qor/db/qor_sdk_database.h"
#include "qor/di/components/auth/auth_component.h"
#include "qor/di/components/root/root_modules_delegate.h"
#include "qor/di/components/root/root_modules_delegate_impl.h"
#include "qor/di/components/tools/migration_component.h"
#include "qor/di/components/tools/tools_component.h"
#include "qor/di/components/user/user_component.h"
#include "qor/di/container/container.h"
#include "qor/di/http/common_http_client.h"
#include "qor/di/http/http_engine_factory.h"
#include "qor/domain/device/device_provider.h"

namespace qor::di {

// How long the account and token-refresh locks wait for another process that holds their lock
// files, unless the SDK object is given another limit.
inline constexpr std::chrono::milliseconds kLockWaitLimit{30000};

// The composition root of one SDK object: the root container, which imports the five root
// modules in order (50 bindings, no object created), and the four feature components, each made
// at its first use and kept. Every request for an API object goes to a component, which builds
// a child container over the root's bindings, so the root's singletons are shared by all API
// objects of this SDK object (and the three locks by every SDK object of the process).
//
// Owns everything it builds; the API objects it hands out keep what they use alive on their own.
// Threads: built and used on the main thread; takes no lock (the container synchronises the
// creation of each singleton).
class RootComponent final : public RootModulesDelegate {
 public:
  // The root's bindings: common 7, cache 9, remote 11, data 12, logic 11.
  static constexpr std::size_t kBindingCount = 50;

  // `timeouts` are those of every request of the SDK's HTTP client; `lockWaitLimit` bounds the
  // account and token-refresh locks' wait for another process (see QorSdkOptions).
  RootComponent(std::shared_ptr<HttpEngineFactory> httpConfig,
                std::shared_ptr<DeviceProvider> deviceProvider,
                std::shared_ptr<db::QorSdkDatabase> database, bool enableLogging,
                http::HttpTimeouts timeouts = kHttpClientTimeouts,
                std::chrono::milliseconds lockWaitLimit = kLockWaitLimit);

  const Module& commonModule() const override { return delegate_.commonModule(); }
  const Module& cacheModule() const override { return delegate_.cacheModule(); }
  const Module& remoteModule() const override { return delegate_.remoteModule(); }
  const Module& dataModule() const override { return delegate_.dataModule(); }
  const Module& logicModule() const override { return delegate_.logicModule(); }

  // The feature components, each made at its first use.
  AuthComponent& authComponent();
  UserComponent& userComponent();
  ToolsComponent& toolsComponent();
  MigrationComponent& migrationComponent();

  // For tests: the root container, and how many feature components exist.
  Container& rootScope() { return rootScope_; }
  std::size_t componentCount() const;

 private:
  const RootModulesDelegateImpl delegate_;
  Container rootScope_;
  std::unique_ptr<AuthComponent> authComponent_;
  std::unique_ptr<UserComponent> userComponent_;
  std::unique_ptr<ToolsComponent> toolsComponent_;
  std::unique_ptr<MigrationComponent> migrationComponent_;
};

}  // namespace qor::di
