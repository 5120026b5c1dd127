// qor-fake-service: the loopback fake of the REST service as a process, for the demo and
// manual runs. Prints its base URLs on stdout, then serves until SIGINT, SIGTERM or the end of
// standard input.
//
// Options: --scenario FILE (JSON, see qor/fake/scenario_json.h), --latency-ms N,
//          --expiry-answer 401|400, --single-use-refresh, --ignore-stdin.
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "qor/fake/fake_service.h"
#include "qor/fake/scenario_json.h"

namespace {

int usage(const char* program) {
  std::cerr << "usage: " << program
            << " [--scenario FILE] [--latency-ms N] [--expiry-answer 401|400]"
               " [--single-use-refresh] [--ignore-stdin]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // Block the stop signals in every thread; the main thread takes them with sigwait.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  qor::fake::FakeService service;
  bool watchStdin = true;
  try {
    for (int i = 1; i < argc; ++i) {
      std::string arg = argv[i];
      auto next = [&]() -> std::string {
        if (i + 1 >= argc) throw std::invalid_argument(arg + " needs a value");
        return argv[++i];
      };
      if (arg == "--scenario") {
        std::ifstream file(next());
        if (!file) throw std::invalid_argument("cannot open the scenario file");
        qor::fake::loadScenario(service, nlohmann::json::parse(file));
      } else if (arg == "--latency-ms") {
        service.setLatency(std::chrono::milliseconds(std::stoi(next())));
      } else if (arg == "--expiry-answer") {
        auto value = next();
        if (value != "401" && value != "400") return usage(argv[0]);
        service.setExpiryAnswer(value == "401" ? qor::fake::ExpiryAnswer::kUnauthorized401
                                               : qor::fake::ExpiryAnswer::kBadRequest504);
      } else if (arg == "--single-use-refresh") {
        service.setSingleUseRefreshTokens(true);
      } else if (arg == "--ignore-stdin") {
        watchStdin = false;
      } else {
        return usage(argv[0]);
      }
    }
    service.start();
  } catch (const std::exception& e) {
    std::cerr << "qor-fake-service: " << e.what() << "\n";
    return 1;
  }

  std::cout << "base_url=" << service.baseUrl() << "\n"
            << "port=" << service.port() << "\n"
            << "unauthorized_url=" << service.unauthorizedBaseUrl() << "\n"
            << "authorization_url=" << service.authorizationBaseUrl() << "\n"
            << "authorized_url=" << service.authorizedBaseUrl() << "\n"
            << "jwt_url=" << service.jwtBaseUrl() << std::endl;

  if (watchStdin) {
    // The end of standard input means the parent is gone: stop as on SIGTERM.
    std::thread([] {
      char buffer[256];
      while (::read(STDIN_FILENO, buffer, sizeof buffer) > 0) {
      }
      ::kill(::getpid(), SIGTERM);
    }).detach();
  }

  int received = 0;
  sigwait(&stopSignals, &received);
  service.stop();
  return 0;
}
