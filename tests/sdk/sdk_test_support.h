#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "objc/providers/device_provider_impl.h"
#include "qor/di/http/http_engine_factory.h"
#include "qor/platform/app_container.h"
#include "qor/platform/log/console_log_writer.h"
#include "qor/sdk/qor_sdk.h"
#include "qor/sdk/shared_database.h"

namespace qor::sdk_testing {

// A fresh temporary folder as $HOME for the object's life, so the SDK's settings, secure-store
// and database files start absent; the folder is removed and $HOME restored afterwards.
class TemporaryHome {
 public:
  TemporaryHome() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qor-home-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
    path_ = pattern;
    if (const char* home = ::getenv("HOME")) previous_ = home;
    ::setenv("HOME", path_.c_str(), 1);
  }
  ~TemporaryHome() {
    if (previous_) {
      ::setenv("HOME", previous_->c_str(), 1);
    } else {
      ::unsetenv("HOME");
    }
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TemporaryHome(const TemporaryHome&) = delete;
  TemporaryHome& operator=(const TemporaryHome&) = delete;

  platform::AppContainer container() const { return platform::AppContainer{path_}; }
  std::filesystem::path databaseFile() const { return container().databasesDir() / "qorsdk.db"; }

 private:
  std::filesystem::path path_;
  std::optional<std::string> previous_;
};

// Counts the engines it makes and the requests they get. Its engines answer nothing: a request
// fails at once.
class CountingEngineFactory final : public HttpEngineFactory {
 public:
  std::shared_ptr<http::HttpEngine> create() override {
    ++engines;
    return std::make_shared<Engine>(requests);
  }

  std::atomic<int> engines{0};
  std::shared_ptr<std::atomic<int>> requests = std::make_shared<std::atomic<int>>(0);

 private:
  class Engine final : public http::HttpEngine {
   public:
    explicit Engine(std::shared_ptr<std::atomic<int>> requests) : requests_(std::move(requests)) {}
    boost::asio::awaitable<http::HttpResponse> execute(http::HttpRequest) override {
      ++*requests_;
      throw std::logic_error("this engine sends nothing");
    }

   private:
    std::shared_ptr<std::atomic<int>> requests_;
  };
};

inline std::shared_ptr<DeviceProvider> testDevice(std::string authorizationToken = "client") {
  return std::make_shared<DeviceProviderImpl>("7.1", std::move(authorizationToken), "test host");
}

// An SDK object as a host starts it, over the shared database of `home` and the console writer,
// logging off unless asked.
inline std::unique_ptr<QorSdk> startSdk(const TemporaryHome& home,
                                        std::shared_ptr<HttpEngineFactory> engineFactory,
                                        std::shared_ptr<DeviceProvider> device = testDevice(),
                                        bool enableLogging = false,
                                        std::shared_ptr<log::LogWriter> writer = nullptr) {
  if (!writer) writer = std::make_shared<log::ConsoleLogWriter>("app");
  return std::make_unique<QorSdk>(std::move(engineFactory), std::move(device),
                                  sharedDatabase(home.databaseFile()), std::move(writer),
                                  enableLogging);
}

}  // namespace qor::sdk_testing
