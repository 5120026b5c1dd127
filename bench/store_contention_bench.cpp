// Store changes under contention: 4 processes x 2 threads, each thread with a store object of its
// own, write keys of their own into one store file back to back, while one thread's writes take
// 30 ms longer (a slower device, or a process the scheduler put aside). The others write on until
// that thread has made its changes, so each of its changes meets writers that keep replacing the
// file. Every change must be made, none lost, and none may last longer than twice the lock's
// bound in wall time: the main queue stops for the whole of a change.
//
//   StoreContention/0  the secure store, 40 changes of the slow thread
//   StoreContention/1  the settings, 150 changes of the slow thread
//
// Figures: the slow thread's longest change (the bounded one, "slow_longest_ms"), the longest
// change of any thread, failed changes (slow thread and all), changes in all, and changes lost
// (not in the file afterwards). One iteration; a lost change fails the benchmark.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench_bounds.h"
#include "qor/platform/file_lock.h"
#include "qor/platform/file_secure_store.h"
#include "qor/platform/file_settings_store.h"

namespace {

using namespace qor::platform;
using Clock = std::chrono::steady_clock;

constexpr int kProcesses = 4;
constexpr int kThreads = 2;
constexpr auto kSlowerWrite = std::chrono::milliseconds(30);

// What one writer thread saw, sent whole through a pipe to the parent.
struct WriterReport {
  int process = 0;
  int thread = 0;
  bool slow = false;
  int changes = 0;
  int failed = 0;
  int64_t longestNs = 0;
};

struct StoreUnderTest {
  std::function<void(const std::string& key)> put;
  std::function<bool(const std::string& key)> has;
};

StoreUnderTest openStore(bool secure, const std::filesystem::path& file, WriteFn write) {
  if (secure) {
    auto store = std::make_shared<FileSecureStore>(file, std::move(write));
    return {[store](const std::string& key) { store->write(key, "v"); },
            [store](const std::string& key) { return store->read(key).has_value(); }};
  }
  auto store = std::make_shared<FileSettingsStore>(file, std::move(write));
  return {[store](const std::string& key) { store->putString(key, "v"); },
          [store](const std::string& key) { return store->findString(key).has_value(); }};
}

std::string keyOf(int process, int thread, int n) {
  return "p" + std::to_string(process) + "-t" + std::to_string(thread) + "-" + std::to_string(n);
}

void createFile(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  if (fd >= 0) ::close(fd);
}

// Makes `changes` changes, and a fast writer more until `slowDone` exists.
WriterReport writeAll(bool secure, const std::filesystem::path& file, int process, int thread,
                      int changes) {
  const auto slowDone = file.parent_path().parent_path() / "slow-done";
  const bool slow = process == 0 && thread == 0;
  WriteFn write;
  if (slow) {
    write = [](int fd, const void* data, std::size_t size) -> ssize_t {
      std::this_thread::sleep_for(kSlowerWrite);
      return ::write(fd, data, size);
    };
  }
  auto store = openStore(secure, file, std::move(write));
  WriterReport report;
  report.process = process;
  report.thread = thread;
  report.slow = slow;
  for (int n = 0; n < changes || (!slow && !std::filesystem::exists(slowDone)); ++n) {
    const auto start = Clock::now();
    try {
      store.put(keyOf(process, thread, n));
      ++report.changes;
    } catch (const std::exception&) {
      ++report.failed;
    }
    const auto took = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start);
    report.longestNs = std::max<int64_t>(report.longestNs, took.count());
  }
  if (slow) createFile(slowDone);
  return report;
}

// Runs one child process's writers once `go` can be read; writes their reports to `out`.
[[noreturn]] void runChild(bool secure, const std::filesystem::path& file, int process, int changes,
                           int go, int out) {
  char byte = 0;
  (void)::read(go, &byte, 1);
  std::vector<WriterReport> reports(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] { reports[t] = writeAll(secure, file, process, t, changes); });
  }
  for (auto& thread : threads) thread.join();
  const auto bytes = static_cast<ssize_t>(sizeof(WriterReport) * reports.size());
  ::_exit(::write(out, reports.data(), static_cast<std::size_t>(bytes)) == bytes ? 0 : 1);
}

void StoreContention(benchmark::State& state) {
  const bool secure = state.range(0) == 0;
  const int changes = secure ? 40 : 150;
  for (auto _ : state) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "qor-contention-XXXXXX").string();
    const std::filesystem::path folder = ::mkdtemp(pattern.data());
    const auto file = folder / (secure ? "Keychains" : "Preferences") / "store.json";
    int go[2], out[2];
    if (::pipe(go) != 0 || ::pipe(out) != 0) {
      state.SkipWithError("no pipe");
      return;
    }
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
      const pid_t child = ::fork();
      if (child == 0) {
        ::close(go[1]);  // else no child would ever read the end of `go`
        ::close(out[0]);
        runChild(secure, file, p, changes, go[0], out[1]);
      }
      children.push_back(child);
    }
    ::close(go[1]);  // every child starts now
    ::close(out[1]);
    std::vector<WriterReport> reports;
    WriterReport report;
    while (::read(out[0], &report, sizeof report) == static_cast<ssize_t>(sizeof report)) {
      reports.push_back(report);
    }
    ::close(out[0]);
    ::close(go[0]);
    int crashed = 0;
    for (const pid_t child : children) {
      int status = 0;
      if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        ++crashed;
    }
    if (crashed != 0 || reports.size() != kProcesses * kThreads) {
      state.SkipWithError("a writer process failed");
      return;
    }

    const WriterReport& slow =
        *std::find_if(reports.begin(), reports.end(), [](const auto& r) { return r.slow; });
    int failed = 0, made = 0, lost = 0;
    int64_t longestNs = 0;
    auto reader = openStore(secure, file, {});
    for (const auto& r : reports) {
      failed += r.failed;
      made += r.changes;
      longestNs = std::max(longestNs, r.longestNs);
      for (int n = 0; n < r.changes + r.failed; ++n) {
        lost += reader.has(keyOf(r.process, r.thread, n)) ? 0 : 1;
      }
    }
    lost -= failed;  // a failed change is not in the file, as it should be
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);

    const double slowLongestMs = static_cast<double>(slow.longestNs) / 1e6;
    state.counters["slow_longest_ms"] = slowLongestMs;
    state.counters["longest_ms"] = static_cast<double>(longestNs) / 1e6;
    state.counters["slow_failed"] = slow.failed;
    state.counters["failed"] = failed;
    state.counters["changes"] = made + failed;
    state.counters["lost"] = lost;
    const auto bound = std::chrono::duration<double, std::milli>(2 * FileLock::kWaitBound);
    qor::bench::reportCeiling(state, slowLongestMs, bound.count());
    if (lost != 0) state.SkipWithError("changes were lost");
  }
}

BENCHMARK(StoreContention)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
