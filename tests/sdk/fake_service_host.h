#pragma once

#include <gtest/gtest.h>

#include <boost/asio.hpp>
#include <memory>
#include <string>
#include <utility>

#include "objc/providers/curl_http_engine_factory.h"
#include "objc/providers/device_provider_impl.h"
#include "qor/api/features/tools/configuration_base_urls_params.h"
#include "qor/fake/fake_service.h"
#include "qor/runtime/main_queue.h"
#include "runtime/flow_collector.h"
#include "runtime/runtime_test_support.h"
#include "sdk/sdk_test_support.h"
#include "support/sdk/universal_user_scenario.h"

namespace qor::sdk_testing {

// A C++ host of the SDK against the loopback fake of the service: a temporary $HOME, the libcurl
// engine factory, the main queue the host runs, and the universal user "ann" with two
// subsidiaries (UniversalUserScenario).
class FakeServiceHost : public ::testing::Test, protected qor::testing::UniversalUserScenario {
 protected:
  void SetUp() override {
    addTo(service);
    service.start();
  }

  // An SDK object as a C++ host starts it: libcurl, the start-up device provider, the shared
  // database of $HOME, the console writer, logging off.
  std::unique_ptr<QorSdk> startHostSdk() {
    return startSdk(home, engines,
                    std::make_shared<DeviceProviderImpl>("7.1", service.clientAuthorizationToken(),
                                                         "C++ host"));
  }

  ConfigurationBaseUrlsParams baseUrls() const {
    return {service.unauthorizedBaseUrl(), service.authorizationBaseUrl(),
            service.authorizedBaseUrl(), service.jwtBaseUrl()};
  }

  // Runs the queue until the user stream's latest value is the profile of `fullName`.
  bool waitForProfile(runtime::testing::Collector<User>& users, const std::string& fullName) {
    return queue.runUntil(
        [&] { return !users.values.empty() && users.values.back().fullName == fullName; },
        runtime::testing::kWatchdog);
  }

  // Runs one operation on the main queue to its end; returns its value or rethrows its failure.
  template <class T>
  T run(boost::asio::awaitable<T> work) {
    return runtime::testing::runOn(queue, std::move(work));
  }

  TemporaryHome home;
  fake::FakeService service;
  std::shared_ptr<CurlHttpEngineFactory> engines = std::make_shared<CurlHttpEngineFactory>();
  // Outlives the SDK objects of a test, whose engines post their answers to it.
  runtime::MainQueue queue;
};

}  // namespace qor::sdk_testing
