// Several SDK processes on one HOME, as an app and its extensions, each running random account
// operations (refreshUserProfile, subscriber switches, the host's refreshToken) and reads
// (getUserId, getToken, isAuthorized) against the loopback fake service, beside loops of
// `dd oflag=dsync` that keep the disk's flushes slow and, optionally, busy loops on every core.
// Counts the calls that failed, by operation, message and statement (with SQLite's extended
// code), how long each failing call took, and SQLite's notices (a log recovered, say).
//
//   qor_contention_harness [--seconds=N] [--processes=N] [--lanes=N] [--dsync-loops=N]
//                          [--busy-loops=N] [--latency-ms=N] [--sdk-per-call]
//                          [--hold-connection] [--seed=N] [benchmark flags]
//
// --sdk-per-call makes each call on an SDK object of its own, dropped after it, as a host that
// starts the SDK where it needs it: a process's connection then closes whenever none of its calls
// runs, and opens again at the next. --hold-connection keeps a connection of the harness open
// meanwhile, so that no SDK process's close is the file's last.
// Without flags of its own it runs a short round (4 processes for 10 s, 2 dsync loops), which
// scripts/bench runs; the figure "locked_failures" should be 0. The temporary HOME is made under
// $TMPDIR (default /tmp): put it on a disk, not a tmpfs, or the dsync loops slow nothing.
// The SDK processes are this binary again (--child-result=FILE), started with posix_spawn.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <boost/asio.hpp>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "contention_child.h"
#include "contention_tally.h"
#include "http/coroutine_probe.h"
#include "qor/fake/fake_service.h"
#include "qor/platform/app_container.h"
#include "qor/runtime/main_queue.h"
#include "sdk/sdk_under_test.h"
#include "sdk/temporary_home.h"

extern char** environ;

namespace {

namespace asio = boost::asio;
using Clock = std::chrono::steady_clock;
using qor::bench::kContentionFirstSubsidiary;
using qor::bench::kContentionSecondSubsidiary;

constexpr char kClientTokenVariable[] = "QOR_CONTENTION_CLIENT_TOKEN";
constexpr char kUniversalName[] = "uma";
constexpr char kUniversalPassword[] = "uma-secret";

struct HarnessOptions {
  int processes = 4;
  std::chrono::seconds duration{10};
  int lanes = 2;
  int dsyncLoops = 2;
  int busyLoops = 0;
  uint32_t seed = 1;
  bool sdkPerCall = false;
  // The harness keeps a connection of its own open with a read done, so no SDK process's close
  // is ever the file's last (which checkpoints and removes the log under an exclusive lock).
  bool holdConnection = false;
  std::chrono::milliseconds latency{0};
  std::optional<std::string> childResult;
};

// Takes this program's own flags out of argv (the rest goes to Google Benchmark).
HarnessOptions takeOptions(int& argc, char** argv) {
  HarnessOptions options;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const auto value = [&](std::string_view name) -> std::optional<std::string> {
      if (arg.rfind(name, 0) != 0) return std::nullopt;
      return std::string(arg.substr(name.size()));
    };
    if (auto v = value("--seconds=")) {
      options.duration = std::chrono::seconds(std::stoi(*v));
    } else if (auto v = value("--processes=")) {
      options.processes = std::stoi(*v);
    } else if (auto v = value("--lanes=")) {
      options.lanes = std::stoi(*v);
    } else if (auto v = value("--dsync-loops=")) {
      options.dsyncLoops = std::stoi(*v);
    } else if (auto v = value("--busy-loops=")) {
      options.busyLoops = std::stoi(*v);
    } else if (auto v = value("--seed=")) {
      options.seed = static_cast<uint32_t>(std::stoul(*v));
    } else if (arg == "--hold-connection") {
      options.holdConnection = true;
    } else if (arg == "--sdk-per-call") {
      options.sdkPerCall = true;
    } else if (auto v = value("--latency-ms=")) {
      options.latency = std::chrono::milliseconds(std::stoi(*v));
    } else if (auto v = value("--child-result=")) {
      options.childResult = *v;
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  return options;
}

qor::fake::FakeUser fakeUser(int id, std::string name) {
  qor::fake::FakeUser u;
  u.id = id;
  u.userName = name;
  u.password = name + "-secret";
  u.fullName = name;
  u.defaultHvUserSetupId = 5;
  u.permissions = {{"EditWorkOrder", true}};
  u.features = std::vector<std::string>{"Proposals"};
  return u;
}

// A process started with posix_spawn in a process group of its own, so what it starts (a dd)
// ends with it.
class Spawned {
 public:
  Spawned(std::vector<std::string> argv, std::vector<std::string> extraEnvironment = {}) {
    std::vector<std::string> environment;
    for (char** e = environ; *e != nullptr; ++e) environment.emplace_back(*e);
    for (auto& entry : extraEnvironment) environment.push_back(std::move(entry));
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    std::vector<char*> envp;
    for (auto& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    if (::posix_spawn(&pid_, args[0], nullptr, &attributes, args.data(), envp.data()) != 0) {
      pid_ = -1;
    }
    posix_spawnattr_destroy(&attributes);
    if (pid_ <= 0) throw std::runtime_error("cannot start " + argv[0]);
  }
  ~Spawned() { kill(); }
  Spawned(const Spawned&) = delete;
  Spawned& operator=(const Spawned&) = delete;

  // Whether it ended (with exit status 0 in `succeeded`); never blocks.
  bool ended(bool& succeeded) {
    if (pid_ <= 0) return true;
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) != pid_) return false;
    pid_ = 0;
    succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return true;
  }
  void kill() {
    if (pid_ <= 0) return;
    ::kill(-pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = 0;
  }

 private:
  pid_t pid_ = -1;
};

asio::awaitable<bool> ended(asio::awaitable<void> work) {
  co_await std::move(work);
  co_return true;
}

void runOnQueue(qor::runtime::MainQueue& queue, asio::awaitable<void> work) {
  auto probe = qor::http::testing::startProbe<bool>(queue.executor(), ended(std::move(work)));
  if (!queue.runUntil([&] { return probe->done; }, std::chrono::seconds(60))) {
    throw std::runtime_error("the set-up did not end within a minute");
  }
  probe->rethrow();
}

// One run: the fake service, the HOME signed in, the loops and the SDK processes.
qor::bench::ContentionTally runHarness(const HarnessOptions& options) {
  qor::testing::TemporaryHome home;
  qor::fake::FakeService service;
  auto universal = fakeUser(2, kUniversalName);
  universal.isUniversalUser = true;
  universal.subsidiaries = {{kContentionFirstSubsidiary, "North", "First", 110},
                            {kContentionSecondSubsidiary, "South", std::nullopt, 120}};
  service.addUser(universal);
  auto north = fakeUser(110, "north");
  north.subscriberId = kContentionFirstSubsidiary;
  service.addUser(north);
  auto south = fakeUser(120, "south");
  south.subscriberId = kContentionSecondSubsidiary;
  service.addUser(south);
  service.start();
  {
    auto device = std::make_shared<qor::testing::TestDeviceProvider>();
    device->authorizationToken = service.clientAuthorizationToken();
    qor::runtime::MainQueue queue;
    qor::testing::SdkUnderTest sdk(device);
    runOnQueue(queue, sdk.tools()->setupUrls({service.unauthorizedBaseUrl(),
                                              service.authorizationBaseUrl(),
                                              service.authorizedBaseUrl(), service.jwtBaseUrl()}));
    runOnQueue(queue, sdk.auth()->authWithUserId(kUniversalName, kUniversalPassword));
  }
  service.setLatency(options.latency);
  sqlite3* held = nullptr;
  if (options.holdConnection) {
    const auto file = qor::platform::AppContainer::fromHome().databasesDir() / "qorsdk.db";
    if (sqlite3_open(file.c_str(), &held) != SQLITE_OK ||
        sqlite3_exec(held, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) !=
            SQLITE_OK) {
      throw std::runtime_error("the harness cannot open the database");
    }
  }
  const std::unique_ptr<sqlite3, int (*)(sqlite3*)> heldConnection(held, &sqlite3_close);

  std::vector<std::unique_ptr<Spawned>> loops;
  for (int i = 0; i < options.dsyncLoops; ++i) {
    const auto file = (home.path() / ("dsync-" + std::to_string(i))).string();
    loops.push_back(std::make_unique<Spawned>(std::vector<std::string>{
        "/bin/sh", "-c",
        "while :; do dd if=/dev/zero of=\"$1\" bs=64k count=32 oflag=dsync status=none; done", "sh",
        file}));
  }
  for (int i = 0; i < options.busyLoops; ++i) {
    loops.push_back(std::make_unique<Spawned>(
        std::vector<std::string>{"/bin/sh", "-c", "while :; do :; done"}));
  }

  std::vector<std::unique_ptr<Spawned>> children;
  std::vector<std::filesystem::path> results;
  for (int i = 0; i < options.processes; ++i) {
    results.push_back(home.path() / ("result-" + std::to_string(i) + ".tsv"));
    std::vector<std::string> argv{
        "/proc/self/exe", "--child-result=" + results.back().string(),
        "--seconds=" + std::to_string(options.duration.count()),
        "--lanes=" + std::to_string(options.lanes),
        "--seed=" + std::to_string(options.seed * 100 + static_cast<uint32_t>(i))};
    if (options.sdkPerCall) argv.emplace_back("--sdk-per-call");
    children.push_back(std::make_unique<Spawned>(
        std::move(argv), std::vector<std::string>{std::string(kClientTokenVariable) + "=" +
                                                  service.clientAuthorizationToken()}));
  }
  const auto watchdog = Clock::now() + options.duration + std::chrono::seconds(180);
  int left = options.processes;
  int failedProcesses = 0;
  std::vector<bool> done(children.size(), false);
  while (left > 0 && Clock::now() < watchdog) {
    for (size_t i = 0; i < children.size(); ++i) {
      bool succeeded = false;
      if (done[i] || !children[i]->ended(succeeded)) continue;
      done[i] = true;
      --left;
      failedProcesses += succeeded ? 0 : 1;
    }
    // The fake keeps every request it answered otherwise.
    service.clearRequests();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  for (auto& child : children) child->kill();
  loops.clear();
  if (left > 0) throw std::runtime_error("an SDK process did not end within its watchdog");
  if (failedProcesses > 0) throw std::runtime_error("an SDK process failed");

  qor::bench::ContentionTally tally;
  for (const auto& result : results) {
    if (!tally.add(result)) throw std::runtime_error("no result from " + result.string());
  }
  return tally;
}

HarnessOptions gOptions;

void ContendedAccountOperations(benchmark::State& state) {
  try {
    qor::bench::ContentionTally tally;
    for (auto _ : state) tally = runHarness(gOptions);
    std::cout << "\n== " << gOptions.processes << " SDK processes, " << gOptions.lanes
              << " lanes each, " << gOptions.duration.count() << " s, " << gOptions.dsyncLoops
              << " dsync loops, " << gOptions.busyLoops << " busy loops, service latency "
              << gOptions.latency.count() << " ms"
              << (gOptions.sdkPerCall ? ", an SDK object per call" : "")
              << (gOptions.holdConnection ? ", a connection held open beside" : "") << "\n";
    tally.print(std::cout);
    state.counters["calls"] = static_cast<double>(tally.calls);
    state.counters["failures"] = static_cast<double>(tally.failures);
    state.counters["locked_failures"] = static_cast<double>(tally.lockedCount);
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
  }
}
BENCHMARK(ContendedAccountOperations)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  gOptions = takeOptions(argc, argv);
  if (gOptions.childResult) {
    const char* token = std::getenv(kClientTokenVariable);
    return qor::bench::runContentionChild({.resultFile = *gOptions.childResult,
                                           .clientToken = token ? token : "",
                                           .duration = gOptions.duration,
                                           .lanes = gOptions.lanes,
                                           .seed = gOptions.seed,
                                           .sdkPerCall = gOptions.sdkPerCall});
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
