/*
 * Builds one composition root in the constructor and answers each provide call by asking one of
 * the root's components for the object. The user component serves three of the calls, the tools
 * component serves both tools and token, and auth and migration have a component each. The root is
 * the only state kept here, so whatever the returned objects share comes from it.
 */
#include "qor/sdk/qor_sdk.h"

#include <utility>

#include "qor/platform/log/log.h"

namespace qor {

QorSdk::QorSdk(std::shared_ptr<HttpEngineFactory> httpConfig,
               std::shared_ptr<DeviceProvider> deviceProvider,
               std::shared_ptr<db::QorSdkDatabase> database,
               std::shared_ptr<log::LogWriter> logWriter, bool enableLogging,
               QorSdkOptions options) {
  // Before anything is built, so every line of the SDK has its writer.
  if (enableLogging) log::Log::registerWriterOnce(std::move(logWriter));
  // The writer is not among these arguments: the root gets just the flag, whether or not a writer
  // was registered above.
  rootComponent_ = std::make_unique<di::RootComponent>(
      std::move(httpConfig), std::move(deviceProvider), std::move(database), enableLogging,
      options.httpTimeouts, options.lockWaitLimit);
}

std::shared_ptr<QorAuth> QorSdk::provideAuth() {
  return rootComponent_->authComponent().provideAuth();
}

std::shared_ptr<QorAuthorizedUser> QorSdk::provideAuthorizedUser() {
  return rootComponent_->userComponent().provideAuthorizedUser();
}

std::shared_ptr<QorUnauthorizedUser> QorSdk::provideUnauthorizedUser() {
  return rootComponent_->userComponent().provideUnauthorizedUser();
}

std::shared_ptr<QorUserAccess> QorSdk::provideUserAccess() {
  return rootComponent_->userComponent().provideUserAccess();
}

std::shared_ptr<QorTools> QorSdk::provideTools() {
  return rootComponent_->toolsComponent().provideTools();
}

std::shared_ptr<QorMigration> QorSdk::provideMigration() {
  return rootComponent_->migrationComponent().provideMigration();
}

std::shared_ptr<QorToken> QorSdk::provideToken() {
  return rootComponent_->toolsComponent().provideToken();
}

}  // namespace qor
