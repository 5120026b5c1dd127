/*
 * Runs random SDK calls in several coroutine lanes on one queue, then writes what happened to a
 * tab-separated file. Each lane times its calls and keeps any exception in a record; the lanes
 * share the record list and the count of lanes left without a lock, so the queue must run them one
 * at a time. SQLite's log callback and the SDK log writer collect their lines meanwhile, each
 * under its own mutex. Both are set up before the first SDK object is made.
 */
#include "contention_child.h"

#include <sqlite3.h>

#include <boost/asio.hpp>
#include <exception>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string_view>
#include <vector>

#include "qor/db/db_failures.h"
#include "qor/platform/log/log.h"
#include "qor/runtime/main_queue.h"
#include "qor/tools/exceptions/failure_text.h"
#include "sdk/sdk_under_test.h"

namespace qor::bench {
namespace {

namespace asio = boost::asio;
using Clock = std::chrono::steady_clock;
using testing::SdkUnderTest;

struct CallRecord {
  std::string operation;
  double milliseconds = 0;
  std::exception_ptr failure;
};

// `run` is a coroutine that holds its arguments by reference, so the caller must keep the SDK
// object and the generator alive until the await ends.
struct Operation {
  const char* name;
  std::function<asio::awaitable<void>(SdkUnderTest&, std::mt19937&)> run;
};

// The tester's mix: the account operations that write the cache, the host's renewal, and reads.
const std::vector<Operation>& operations() {
  static const std::vector<Operation> kOperations = {
      {"refreshUserProfile",
       [](SdkUnderTest& sdk, std::mt19937&) -> asio::awaitable<void> {
         auto user = sdk.authorizedUser();
         co_await user->refreshUserProfile();
       }},
      {"setCurrentSubscriber",
       [](SdkUnderTest& sdk, std::mt19937& rng) -> asio::awaitable<void> {
         auto user = sdk.authorizedUser();
         co_await user->setCurrentSubscriber(rng() % 2 == 0 ? kContentionFirstSubsidiary
                                                            : kContentionSecondSubsidiary);
       }},
      {"refreshToken",
       [](SdkUnderTest& sdk, std::mt19937&) -> asio::awaitable<void> {
         auto token = sdk.token();
         co_await token->refreshToken();
       }},
      {"getUserId",
       [](SdkUnderTest& sdk, std::mt19937&) -> asio::awaitable<void> {
         auto user = sdk.authorizedUser();
         co_await user->getUserId();
       }},
      {"getToken",
       [](SdkUnderTest& sdk, std::mt19937&) -> asio::awaitable<void> {
         auto token = sdk.token();
         co_await token->getToken();
       }},
      {"isAuthorized",
       [](SdkUnderTest& sdk, std::mt19937&) -> asio::awaitable<void> {
         auto user = sdk.unauthorizedUser();
         co_await user->isAuthorized();
       }},
  };
  return kOperations;
}

// The calls of one lane, one after another, on `shared` or, when it is null, each on an SDK
// object of its own.
asio::awaitable<void> runLane(SdkUnderTest* shared,
                              std::shared_ptr<testing::TestDeviceProvider> device, uint32_t seed,
                              Clock::time_point end, std::vector<CallRecord>& records,
                              int& lanesLeft) {
  std::mt19937 rng(seed);
  auto executor = co_await asio::this_coro::executor;
  const auto& all = operations();
  // The end is checked only between calls: a call begun just before it still runs to its finish.
  while (Clock::now() < end) {
    const auto& operation = all[rng() % all.size()];
    CallRecord record{.operation = operation.name};
    const auto start = Clock::now();
    // Declared after the clock starts, so making the object counts in the call's time, and outside
    // the try, so it can be dropped after a failure too.
    std::unique_ptr<SdkUnderTest> own;
    try {
      if (!shared) own = std::make_unique<SdkUnderTest>(device);
      co_await operation.run(shared ? *shared : *own, rng);
    } catch (...) {
      record.failure = std::current_exception();
    }
    // Dropped before the clock is read, so closing the object counts as well, and none is held
    // during the pause.
    own.reset();
    record.milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    records.push_back(std::move(record));
    // A host calls now and then, not in a tight loop.
    asio::steady_timer pause(executor, std::chrono::milliseconds(rng() % 20));
    // The pause is 0 to 19 ms and suspends this lane alone.
    co_await pause.async_wait(asio::use_awaitable);
  }
  --lanesLeft;
}

// The SQLite failure below a store failure, if any.
const db::SqlFailure* sqlCause(const std::exception_ptr& failure) {
  // Follows the causes downwards: for a Failure caused by a SqlFailure, the first pass takes the
  // cause and the second returns it. A null cause ends the walk, as does the limit of eight.
  std::exception_ptr next = failure;
  for (int depth = 0; next && depth < 8; ++depth) {
    try {
      std::rethrow_exception(next);
    } catch (const db::SqlFailure& sql) {
      // Kept alive by the exception_ptr chain the caller holds.
      return &sql;
    } catch (const Failure& f) {
      next = f.cause();
    } catch (...) {
      return nullptr;
    }
  }
  return nullptr;
}

// The failure's type and message, as the host's log would show them.
std::string describe(const std::exception_ptr& failure) {
  // `failure` must not be null; the caller checks that first.
  try {
    std::rethrow_exception(failure);
  } catch (const Failure& f) {
    return f.toString();
  } catch (...) {
    return failureMessage(failure).value_or("(no message)");
  }
}

// Tabs part the fields of the result file and newlines its records, so free text may hold neither.
std::string oneLine(std::string text) {
  for (char& c : text) {
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  }
  return text;
}

// SQLite's error log (notices of recovered logs, failures with their statements): shared by
// every connection of the process, called on any thread.
struct SqliteNotices {
  std::mutex mutex;
  std::vector<std::string> lines;
  // SQLite passes back as `self` the pointer registered with it. The callback must not call SQLite
  // itself.
  static void record(void* self, int code, const char* message) {
    auto& notices = *static_cast<SqliteNotices*>(self);
    std::lock_guard lock(notices.mutex);
    notices.lines.push_back(std::to_string(code) + "\t" + oneLine(message ? message : ""));
  }
};

// The SDK's warnings about the database, as a host's log would show them.
class DatabaseWarnings final : public log::LogWriter {
 public:
  void write(log::LogLevel, const std::string& tag, const std::string& message) override {
    if (tag != "QorSdkDatabase") return;
    std::lock_guard lock(mutex_);
    lines_.push_back(oneLine(message));
  }
  log::LogLevel minLevel() const override { return log::LogLevel::Warning; }
  // Returns a copy, so the caller can walk it without the lock.
  std::vector<std::string> lines() {
    std::lock_guard lock(mutex_);
    return lines_;
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> lines_;
};

}  // namespace

int runContentionChild(const ContentionChildOptions& options) {
  // Static because SQLite keeps the pointer after this function returns.
  static SqliteNotices notices;
  // Before any connection exists: SQLite takes its configuration only then.
  if (sqlite3_config(SQLITE_CONFIG_LOG, &SqliteNotices::record, &notices) != SQLITE_OK) {
    std::cerr << "contention child: SQLite's log cannot be read\n";
  }
  auto warnings = std::make_shared<DatabaseWarnings>();
  log::Log::addWriter(warnings);

  std::vector<CallRecord> records;
  {
    auto device = std::make_shared<testing::TestDeviceProvider>();
    device->authorizationToken = options.clientToken;
    runtime::MainQueue queue;
    std::optional<SdkUnderTest> sdk;
    if (!options.sdkPerCall) sdk.emplace(device);
    const auto end = Clock::now() + options.duration;
    int lanesLeft = options.lanes;
    // Seeds differ between lanes and processes: seed 101 gives 101000, 101001 and so on, clear of
    // seed 102 for up to 1000 lanes.
    for (int lane = 0; lane < options.lanes; ++lane) {
      asio::co_spawn(
          queue.executor(),
          runLane(sdk ? &*sdk : nullptr, device, options.seed * 1000 + static_cast<uint32_t>(lane),
                  end, records, lanesLeft),
          asio::detached);
    }
    // Calls in progress at the end get 120 s more; past that the process returns 1 and writes no
    // result file.
    if (!queue.runUntil([&] { return lanesLeft == 0; },
                        options.duration + std::chrono::seconds(120))) {
      std::cerr << "contention child: calls still running at its watchdog\n";
      return 1;
    }
  }

  std::ofstream out(options.resultFile);
  for (const auto& r : records) {
    out << "call\t" << r.operation << '\t' << r.milliseconds << '\t';
    if (!r.failure) {
      out << "ok\n";
      continue;
    }
    const auto* sql = sqlCause(r.failure);
    // "-" and 0 stand in where there is no SQLite cause, so a failed row has its seven fields
    // either way.
    out << "failed\t" << oneLine(describe(r.failure)) << '\t'
        << (sql && !sql->statement().empty() ? oneLine(sql->statement()) : "-") << '\t'
        << (sql ? sql->extendedCode() : 0) << '\n';
  }
  {
    std::lock_guard lock(notices.mutex);
    for (const auto& line : notices.lines) out << "sqlite\t" << line << '\n';
  }
  for (const auto& line : warnings->lines()) out << "log\t" << line << '\n';
  // Closing flushes the buffer, so a write that fails only now still shows in the stream's state,
  // as does a failure to open the file.
  out.close();
  return out ? 0 : 1;
}

}  // namespace qor::bench
