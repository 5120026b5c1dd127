#include "objc/sdk/sdk_startup.h"

#include <filesystem>
#include <stdexcept>
#include <utility>

#include "objc/providers/curl_http_engine_factory.h"
#include "objc/providers/device_provider_impl.h"
#include "objc/tools/database.h"
#include "qor/platform/app_container.h"
#include "qor/platform/log/console_log_writer.h"
#include "qor/sdk/shared_database.h"

namespace qor::objc {
namespace {

std::filesystem::path databaseFile() {
  try {
    return platform::AppContainer::fromHome().databasesDir() / Database::kName;
  } catch (const std::runtime_error&) {
    // No home folder at all: a folder that can never be made, so that every statement reports
    // the failure instead of the database landing in the working directory.
    return std::filesystem::path("/dev/null/no-home-folder/databases") / Database::kName;
  }
}

}  // namespace

std::shared_ptr<HttpEngineFactory> platformEngineFactory() {
  static const auto factory = std::make_shared<CurlHttpEngineFactory>();
  return factory;
}

std::shared_ptr<QorSdk> startQorSdk(bool enableLogging, std::string appVersion,
                                    std::string authorizationToken, std::string deviceDescription) {
  auto deviceProvider = std::make_shared<DeviceProviderImpl>(
      std::move(appVersion), std::move(authorizationToken), std::move(deviceDescription));
  return std::make_shared<QorSdk>(platformEngineFactory(), std::move(deviceProvider),
                                  sharedDatabase(databaseFile()),
                                  std::make_shared<log::ConsoleLogWriter>("app"), enableLogging);
}

}  // namespace qor::objc
