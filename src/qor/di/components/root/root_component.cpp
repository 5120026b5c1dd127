/*
 * Fills the root container from five modules and hands out feature components on demand. The
 * constructor passes its arguments to the delegate, which supplies the modules.
 */
#include "qor/di/components/root/root_component.h"

#include <utility>

namespace qor::di {
namespace {

// Takes the member pointer by reference, so the component made on the first call is stored there
// and later calls return the same object.
template <class Component>
Component& made(std::unique_ptr<Component>& component, const Container& rootScope) {
  if (!component) component = std::make_unique<Component>(rootScope);
  return *component;
}

}  // namespace

RootComponent::RootComponent(std::shared_ptr<HttpEngineFactory> httpConfig,
                             std::shared_ptr<DeviceProvider> deviceProvider,
                             std::shared_ptr<db::QorSdkDatabase> database, bool enableLogging,
                             http::HttpTimeouts timeouts, std::chrono::milliseconds lockWaitLimit)
    : delegate_(std::move(httpConfig), std::move(deviceProvider), std::move(database),
                enableLogging, timeouts, lockWaitLimit) {
  // The delegate is built in the initialiser list above, so its modules exist before they are
  // imported.
  rootScope_.import(commonModule());
  rootScope_.import(cacheModule());
  rootScope_.import(remoteModule());
  rootScope_.import(dataModule());
  rootScope_.import(logicModule());
}

AuthComponent& RootComponent::authComponent() { return made(authComponent_, rootScope_); }
UserComponent& RootComponent::userComponent() { return made(userComponent_, rootScope_); }
ToolsComponent& RootComponent::toolsComponent() { return made(toolsComponent_, rootScope_); }
MigrationComponent& RootComponent::migrationComponent() {
  return made(migrationComponent_, rootScope_);
}

std::size_t RootComponent::componentCount() const {
  // Counts without creating. The parentheses are needed because ?: binds more weakly than +. With
  // auth and user made, the sum is 1 + 1 + 0 + 0 = 2.
  return (authComponent_ ? 1 : 0) + (userComponent_ ? 1 : 0) + (toolsComponent_ ? 1 : 0) +
         (migrationComponent_ ? 1 : 0);
}

}  // namespace qor::di
