#pragma once

#include <chrono>
#include <memory>

#include "qor/db/qor_sdk_database.h"
#include "qor/di/components/root/root_modules_delegate.h"
#include "qor/di/container/module.h"
#include "qor/di/http/http_engine_factory.h"
#include "qor/domain/device/device_provider.h"
#include "qor/http/http_request.h"

namespace qor::di {

// Holds the start-up values of the SDK object and the five root modules made from them: the
// remote module uses the engine factory, the logging switch and the device provider; the cache
// module the database; the logic module the device provider. `timeouts` are those of every
// request of the SDK's HTTP client; `lockWaitLimit` is how long the account and token-refresh
// locks wait for another process's hold of their lock files. Making the modules creates no
// object of the layers below; the modules keep the values they need, so their creators never
// refer back to this object.
class RootModulesDelegateImpl final : public RootModulesDelegate {
 public:
  RootModulesDelegateImpl(std::shared_ptr<HttpEngineFactory> httpConfig,
                          std::shared_ptr<DeviceProvider> deviceProvider,
                          std::shared_ptr<db::QorSdkDatabase> database, bool enableLogging,
                          http::HttpTimeouts timeouts, std::chrono::milliseconds lockWaitLimit);

  const Module& commonModule() const override { return commonModule_; }
  const Module& cacheModule() const override { return cacheModule_; }
  const Module& remoteModule() const override { return remoteModule_; }
  const Module& dataModule() const override { return dataModule_; }
  const Module& logicModule() const override { return logicModule_; }

 private:
  const Module commonModule_;
  const Module cacheModule_;
  const Module remoteModule_;
  const Module dataModule_;
  const Module logicModule_;
};

}  // namespace qor::di
