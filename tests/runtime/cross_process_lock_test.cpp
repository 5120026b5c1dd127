// An AsyncMutex held across processes: a lock file another process holds keeps this process's
// holder waiting, while the main queue goes on running, up to the wait limit; a cancelled or
// expired wait frees the lock here. A lock file that can only be read still locks; one that
// cannot serve at all fails the lock, never lets the holder run unguarded.
#include "qor/runtime/cross_process_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/file_modes_enforced.h"
#include "qor/runtime/async_mutex.h"
#include "qor/runtime/cross_process_lock_failures.h"
#include "qor/runtime/job.h"
#include "qor/runtime/main_queue.h"
#include "runtime/runtime_test_support.h"

namespace qor::runtime {
namespace {

using std::chrono::milliseconds;

// Longer than any test runs: a wait that ends did not end by its limit.
constexpr milliseconds kLongWait = std::chrono::hours(1);
constexpr milliseconds kShortWait{50};

asio::awaitable<void> takeInto(AsyncMutex& mutex, std::optional<AsyncMutex::Guard>& holder) {
  holder = co_await mutex.lock();
}

// Another process that holds `lockFile` from construction until let go or destroyed.
class HoldingProcess {
 public:
  explicit HoldingProcess(const std::filesystem::path& lockFile) {
    if (::pipe(ready_) != 0 || ::pipe(go_) != 0) throw std::runtime_error("no pipe");
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("no fork");
    if (pid_ == 0) {
      // Only async-signal-safe calls after a fork of a threaded process.
      const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
      char byte = 'x';
      if (fd < 0 || ::flock(fd, LOCK_EX) != 0 || ::write(ready_[1], &byte, 1) != 1) ::_exit(1);
      ::read(go_[0], &byte, 1);
      ::_exit(0);
    }
    char byte = 0;
    holding_ = ::read(ready_[0], &byte, 1) == 1;
  }
  ~HoldingProcess() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    for (int fd : {ready_[0], ready_[1], go_[0], go_[1]}) ::close(fd);
  }
  HoldingProcess(const HoldingProcess&) = delete;
  HoldingProcess& operator=(const HoldingProcess&) = delete;

  bool holding() const { return holding_; }

  // Lets go of the lock and ends; true when the process ended well.
  bool letGo() {
    char byte = 'x';
    int status = -1;
    const bool ended = ::write(go_[1], &byte, 1) == 1 && ::waitpid(pid_, &status, 0) == pid_;
    pid_ = 0;
    return ended && status == 0;
  }

 private:
  int ready_[2] = {-1, -1};
  int go_[2] = {-1, -1};
  pid_t pid_ = 0;
  bool holding_ = false;
};

// Two mutexes on one file stand for two processes: each open of the file locks apart.
struct MutexesOfTwoProcesses {
  MutexesOfTwoProcesses(const std::filesystem::path& lockFile, milliseconds waitLimit) {
    first.holdAcrossProcesses(lockFile, waitLimit);
    second.holdAcrossProcesses(lockFile, waitLimit);
  }
  AsyncMutex first;
  AsyncMutex second;
};

void makeFifo(const std::filesystem::path& path, mode_t mode) {
  std::filesystem::create_directories(path.parent_path());
  if (::mkfifo(path.c_str(), mode) != 0) throw std::runtime_error("no FIFO");
}

// True when somebody holds `lockFile`: a fresh open of it cannot lock it now.
bool heldByAnybody(const std::filesystem::path& lockFile) {
  const int fd = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return held;
}

class CrossProcessMutexTest : public ::testing::Test {
 protected:
  CrossProcessMutexTest() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qor-lock-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
    folder_ = pattern;
  }
  ~CrossProcessMutexTest() override {
    std::error_code ignored;
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(folder_, ignored);
  }

  // Runs the queue for `span`: whatever is due runs meanwhile.
  void runFor(milliseconds span) {
    queue_.runUntil([] { return false; }, span);
  }

  // Takes the lock of `mutex` into `holder`, waiting as long as it takes.
  void take(AsyncMutex& mutex, std::optional<AsyncMutex::Guard>& holder) {
    Job::launch(queue_.executor(), takeInto(mutex, holder));
    EXPECT_TRUE(queue_.runUntil([&] { return holder.has_value(); }, testing::kWatchdog));
  }

  // Runs one lock() of `mutex` to its end; returns its failure (null when it took the lock,
  // which it lets go again).
  std::exception_ptr lockFailure(AsyncMutex& mutex) {
    std::optional<AsyncMutex::Guard> holder;
    std::optional<std::exception_ptr> ended;
    Job::launch(queue_.executor(), takeInto(mutex, holder),
                [&](std::exception_ptr e) { ended = e; });
    EXPECT_TRUE(queue_.runUntil([&] { return ended.has_value(); }, testing::kWatchdog));
    return ended.value_or(nullptr);
  }

  std::filesystem::path folder_;
  MainQueue queue_;
};

template <class F>
const F* failureAs(const std::exception_ptr& failure) {
  try {
    if (failure) std::rethrow_exception(failure);
  } catch (const F& f) {
    return &f;
  } catch (...) {
  }
  return nullptr;
}

TEST_F(CrossProcessMutexTest, AnotherProcessHoldingTheFileKeepsTheHolderWaitingNotTheQueue) {
  const auto lockFile = folder_ / "Keychains" / ".account.lock";
  std::filesystem::create_directories(lockFile.parent_path());
  HoldingProcess other(lockFile);
  ASSERT_TRUE(other.holding());

  AsyncMutex mutex;
  mutex.holdAcrossProcesses(lockFile, kLongWait);
  std::optional<AsyncMutex::Guard> holder;
  Job::launch(queue_.executor(), takeInto(mutex, holder));
  int turns = 0;
  for (int i = 0; i < 5; ++i) queue_.postDelayed(milliseconds(10 * i), [&] { ++turns; });
  EXPECT_TRUE(queue_.runUntil([&] { return turns == 5; }, testing::kWatchdog))
      << "the queue ran on while it waited";
  EXPECT_FALSE(holder) << "the other process holds the file";
  EXPECT_TRUE(mutex.isLocked()) << "held in this process meanwhile";

  EXPECT_TRUE(other.letGo());
  EXPECT_TRUE(queue_.runUntil([&] { return holder.has_value(); }, testing::kWatchdog));
  holder.reset();
  EXPECT_FALSE(mutex.isLocked());
}

// A holder that never lets go (a process stopped while holding the file): each waiter gives up
// at the limit counted from its call, a second one queued behind the first as well (not a limit
// after the first gave up), and nothing stays held here; the other process keeps its hold, and
// once it lets go the lock works again.
TEST_F(CrossProcessMutexTest, AWaitPastTheLimitFailsNamingTheFileAndLeavesTheHolderItsHold) {
  // Long enough that an end after one limit tells from one after two, on a busy machine too.
  constexpr milliseconds kLimit{500};
  const auto lockFile = folder_ / ".refresh.lock";
  HoldingProcess other(lockFile);
  ASSERT_TRUE(other.holding());
  AsyncMutex mutex;
  mutex.holdAcrossProcesses(lockFile, kLimit);

  std::optional<AsyncMutex::Guard> holders[2];
  std::exception_ptr failures[2];
  std::chrono::steady_clock::time_point endedAt[2];
  int ended = 0;
  const auto asked = std::chrono::steady_clock::now();
  for (int i = 0; i < 2; ++i) {
    Job::launch(queue_.executor(), takeInto(mutex, holders[i]), [&, i](std::exception_ptr e) {
      failures[i] = e;
      endedAt[i] = std::chrono::steady_clock::now();
      ++ended;
    });
  }
  ASSERT_TRUE(queue_.runUntil([&] { return ended == 2; }, testing::kWatchdog));
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i == 0 ? "the first waiter" : "the second waiter");
    EXPECT_FALSE(holders[i]);
    EXPECT_LT(std::chrono::duration_cast<milliseconds>(endedAt[i] - asked), kLimit * 8 / 5)
        << "waited more than one limit";
    const auto* expired = failureAs<LockWaitExpiredFailure>(failures[i]);
    ASSERT_NE(expired, nullptr);
    EXPECT_EQ(expired->lockFile(), lockFile);
    EXPECT_GE(expired->waited(), kLimit);
    EXPECT_EQ(
        expired->message()->rfind("another process holds the lock file " + lockFile.string(), 0),
        0u)
        << *expired->message();
  }
  EXPECT_FALSE(mutex.isLocked()) << "the expired waits let go of the lock here";
  EXPECT_TRUE(heldByAnybody(lockFile)) << "the other process still holds the file";

  EXPECT_TRUE(other.letGo());
  EXPECT_EQ(lockFailure(mutex), nullptr);
}

TEST_F(CrossProcessMutexTest, AWaitCancelledAtTheFileFreesTheLockHereAndTheFileGoesOnRelease) {
  const auto lockFile = folder_ / "missing" / "folders" / ".refresh.lock";
  MutexesOfTwoProcesses mutexes(lockFile, kLongWait);
  AsyncMutex& first = mutexes.first;
  AsyncMutex& second = mutexes.second;
  std::optional<AsyncMutex::Guard> firstHolder;
  take(first, firstHolder);
  EXPECT_EQ(std::filesystem::status(lockFile.parent_path()).permissions(),
            std::filesystem::perms::owner_all);

  std::optional<AsyncMutex::Guard> secondHolder;
  std::exception_ptr ended;
  auto waiting = Job::launch(queue_.executor(), takeInto(second, secondHolder),
                             [&](std::exception_ptr e) { ended = e; });
  EXPECT_TRUE(queue_.runUntil([&] { return second.isLocked(); }, testing::kWatchdog));
  runFor(milliseconds(30));
  EXPECT_FALSE(secondHolder);
  EXPECT_TRUE(second.isLocked());
  waiting.cancel();
  EXPECT_TRUE(queue_.runUntil([&] { return ended != nullptr; }, testing::kWatchdog));
  EXPECT_TRUE(testing::isAborted(ended));
  EXPECT_FALSE(second.isLocked()) << "the cancelled wait let go of the lock here";

  Job::launch(queue_.executor(), takeInto(second, secondHolder));
  runFor(milliseconds(30));
  EXPECT_FALSE(secondHolder);
  firstHolder.reset();
  EXPECT_TRUE(queue_.runUntil([&] { return secondHolder.has_value(); }, testing::kWatchdog));
}

// A lock file this process may only read (its modes, a read-only mount) is locked all the same:
// a second holder still waits for the first.
TEST_F(CrossProcessMutexTest, AReadOnlyLockFileStillKeepsTwoHoldersApart) {
  const auto lockFile = folder_ / ".account.lock";
  std::ofstream(lockFile).close();
  std::filesystem::permissions(lockFile, std::filesystem::perms::owner_read);
  platform::testing::FileModesEnforced obeyed;
  MutexesOfTwoProcesses mutexes(lockFile, kShortWait);
  AsyncMutex& first = mutexes.first;
  AsyncMutex& second = mutexes.second;
  std::optional<AsyncMutex::Guard> firstHolder;
  take(first, firstHolder);

  EXPECT_NE(failureAs<LockWaitExpiredFailure>(lockFailure(second)), nullptr)
      << "the read-only file locked nothing";
  firstHolder.reset();
  EXPECT_EQ(lockFailure(second), nullptr);
}

// Where no lock can be had at all, the lock fails and names the file: the holder never runs
// without it.
TEST_F(CrossProcessMutexTest, ALockFileThatCannotServeFailsTheLockNamingTheFile) {
  const struct {
    const char* name;
    std::function<void(const std::filesystem::path&)> spoil;
    std::string reason;
    // Folders between the case's own and the lock file.
    const char* below = "";
  } cases[] = {
      {"a folder at its path",
       [](const auto& lockFile) { std::filesystem::create_directories(lockFile); },
       "cannot open the lock file %s: Is a directory"},
      {"an unwritable folder",
       [](const auto& lockFile) {
         std::filesystem::create_directories(lockFile.parent_path());
         std::filesystem::permissions(
             lockFile.parent_path(),
             std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
       },
       "cannot create the lock file %s: Permission denied"},
      // The lock file's own folder is missing and cannot be made: mkdir's error, not the open's.
      {"a folder it cannot be made in",
       [](const auto& lockFile) {
         const auto unwritable = lockFile.parent_path().parent_path();
         std::filesystem::create_directories(unwritable);
         std::filesystem::permissions(
             unwritable, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
       },
       "cannot create the folder of the lock file %s: Permission denied", "missing"},
      // An open of a FIFO for reading waits for a writer: the lock must not.
      {"a FIFO", [](const auto& lockFile) { makeFifo(lockFile, 0600); },
       "cannot use the lock file %s: not a regular file"},
      {"a FIFO it may only read", [](const auto& lockFile) { makeFifo(lockFile, 0400); },
       "cannot use the lock file %s: not a regular file"},
      // Followed, the link would have a file made, or locked, wherever it points.
      {"a symbolic link",
       [this](const auto& lockFile) {
         std::filesystem::create_directories(lockFile.parent_path());
         std::filesystem::create_symlink(folder_ / "elsewhere", lockFile);
       },
       "cannot use the lock file %s: not a regular file"},
  };
  platform::testing::FileModesEnforced obeyed;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto lockFile = folder_ / c.name / c.below / ".account.lock";
    c.spoil(lockFile);
    AsyncMutex mutex;
    mutex.holdAcrossProcesses(lockFile, kLongWait);
    const auto failure = lockFailure(mutex);
    const auto* unusable = failureAs<LockFileUnusableFailure>(failure);
    ASSERT_NE(unusable, nullptr);
    EXPECT_EQ(unusable->lockFile(), lockFile);
    auto expected = c.reason;
    expected.replace(expected.find("%s"), 2, lockFile.string());
    EXPECT_EQ(unusable->message(), expected);
    EXPECT_FALSE(mutex.isLocked());
  }
  EXPECT_FALSE(std::filesystem::exists(folder_ / "elsewhere")) << "made through the link";
}

// Lockers that find the lock file's folders missing make them, and some find a folder made by
// another meanwhile: that is no failure, every one of them locks. Here eight lockers, each with a
// lock of its own as in eight processes, start together on the same missing folders (made anew
// each round), take the lock and let it go again.
TEST_F(CrossProcessMutexTest, LockersMakingTheSameMissingFoldersAtOnceAllLock) {
  constexpr int kLockers = 8, kRounds = 40;
  const auto madeAtOnce = folder_ / "made-at-once";
  const auto lockFile = madeAtOnce / "Library" / "Keychains" / ".account.lock";
  int failed = 0;
  std::string firstFailure;
  for (int round = 0; round < kRounds; ++round) {
    std::filesystem::remove_all(madeAtOnce);
    std::atomic<int> arrived = 0;
    std::string failures[kLockers];
    std::vector<std::thread> lockers;
    for (int n = 0; n < kLockers; ++n) {
      lockers.emplace_back([&, n] {
        asio::io_context io;
        CrossProcessLock lock(lockFile);
        // Spun, not slept: woken one by one, they would reach the folders one after another.
        ++arrived;
        while (arrived.load() < kLockers) std::this_thread::yield();
        asio::co_spawn(io, lock.acquire(kLongWait, std::chrono::steady_clock::now()),
                       [&](std::exception_ptr failure) {
                         try {
                           if (failure) std::rethrow_exception(failure);
                         } catch (const std::exception& e) {
                           failures[n] = e.what();
                         }
                       });
        io.run();
        if (failures[n].empty() && !lock.held()) failures[n] = "ended without the lock";
      });
    }
    for (auto& locker : lockers) locker.join();
    for (const auto& failure : failures) {
      if (failure.empty()) continue;
      if (failed++ == 0) firstFailure = failure;
    }
  }
  EXPECT_EQ(failed, 0) << "of " << kLockers * kRounds << " lockers; the first: " << firstFailure;
}

// Whatever limit a host gives means what it says: one no clock can count to waits as long as
// the other process holds the lock (here: past a while, then to its letting go), one of zero or
// below tries once.
TEST_F(CrossProcessMutexTest, AnyWaitLimitMeansWhatItSays) {
  const auto lockFile = folder_ / ".account.lock";
  AsyncMutex forever;
  forever.holdAcrossProcesses(lockFile, milliseconds::max());
  EXPECT_EQ(lockFailure(forever), nullptr) << "a free lock is taken at once";

  HoldingProcess other(lockFile);
  ASSERT_TRUE(other.holding());
  for (const milliseconds limit : {milliseconds::zero(), milliseconds(-5), milliseconds::min()}) {
    AsyncMutex once;
    once.holdAcrossProcesses(lockFile, limit);
    EXPECT_NE(failureAs<LockWaitExpiredFailure>(lockFailure(once)), nullptr) << limit.count();
  }
  std::optional<AsyncMutex::Guard> holder;
  Job::launch(queue_.executor(), takeInto(forever, holder));
  runFor(milliseconds(300));
  EXPECT_FALSE(holder.has_value()) << "gave up on a holder that is still there";
  EXPECT_TRUE(other.letGo());
  EXPECT_TRUE(queue_.runUntil([&] { return holder.has_value(); }, testing::kWatchdog));
}

}  // namespace
}  // namespace qor::runtime
