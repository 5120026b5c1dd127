/*
 * Turns the start-up values into the five root modules, passing one device provider and one
 * database to those that need them.
 */
#include "qor/di/components/root/root_modules_delegate_impl.h"

#include "qor/di/components/root/root_cache_module.h"
#include "qor/di/components/root/root_common_module.h"
#include "qor/di/components/root/root_data_module.h"
#include "qor/di/components/root/root_logic_module.h"
#include "qor/di/components/root/root_remote_module.h"

namespace qor::di {

// Members are initialized in the order the header declares them, not the order written here. The
// cache and remote modules take the shared pointers before the logic module, declared last, moves
// them out; declared earlier, it would leave them null pointers.
RootModulesDelegateImpl::RootModulesDelegateImpl(std::shared_ptr<HttpEngineFactory> httpConfig,
                                                 std::shared_ptr<DeviceProvider> deviceProvider,
                                                 std::shared_ptr<db::QorSdkDatabase> database,
                                                 bool enableLogging, http::HttpTimeouts timeouts,
                                                 std::chrono::milliseconds lockWaitLimit)
    : commonModule_(rootCommonModule()),
      cacheModule_(rootCacheModule(database)),
      remoteModule_(rootRemoteModule(std::move(httpConfig), enableLogging, deviceProvider, timeouts,
                                     lockWaitLimit)),
      dataModule_(rootDataModule()),
      logicModule_(rootLogicModule(std::move(deviceProvider), std::move(database), lockWaitLimit)) {
}

}  // namespace qor::di
