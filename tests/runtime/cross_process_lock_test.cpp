// An AsyncMutex held across processes: a lock file another process holds keeps this process's
// holder waiting, while the main queue goes on running; a cancelled wait frees the lock here.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "qor/runtime/async_mutex.h"
#include "qor/runtime/job.h"
#include "qor/runtime/main_queue.h"
#include "runtime/runtime_test_support.h"

namespace qor::runtime {
namespace {

using std::chrono::milliseconds;

asio::awaitable<void> takeInto(AsyncMutex& mutex, std::optional<AsyncMutex::Guard>& holder) {
  holder = co_await mutex.lock();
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
    std::filesystem::remove_all(folder_, ignored);
  }

  // Runs the queue for `span`: whatever is due runs meanwhile.
  void runFor(milliseconds span) {
    queue_.runUntil([] { return false; }, span);
  }

  std::filesystem::path folder_;
  MainQueue queue_;
};

TEST_F(CrossProcessMutexTest, AnotherProcessHoldingTheFileKeepsTheHolderWaitingNotTheQueue) {
  const auto lockFile = folder_ / "Keychains" / ".account.lock";
  std::filesystem::create_directories(lockFile.parent_path());
  int ready[2];
  int go[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(go), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Only async-signal-safe calls after a fork of a threaded process.
    const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    char byte = 'x';
    if (fd < 0 || ::flock(fd, LOCK_EX) != 0 || ::write(ready[1], &byte, 1) != 1) ::_exit(1);
    ::read(go[0], &byte, 1);
    ::_exit(0);
  }
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);

  AsyncMutex mutex;
  mutex.holdAcrossProcesses(lockFile);
  std::optional<AsyncMutex::Guard> holder;
  Job::launch(queue_.executor(), takeInto(mutex, holder));
  int turns = 0;
  for (int i = 0; i < 5; ++i) queue_.postDelayed(milliseconds(10 * i), [&] { ++turns; });
  EXPECT_TRUE(queue_.runUntil([&] { return turns == 5; }, testing::kWatchdog))
      << "the queue ran on while it waited";
  EXPECT_FALSE(holder) << "the other process holds the file";
  EXPECT_TRUE(mutex.isLocked()) << "held in this process meanwhile";

  ASSERT_EQ(::write(go[1], &byte, 1), 1);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(queue_.runUntil([&] { return holder.has_value(); }, testing::kWatchdog));
  holder.reset();
  EXPECT_FALSE(mutex.isLocked());
  for (int fd : {ready[0], ready[1], go[0], go[1]}) ::close(fd);
}

// Two mutexes on one file stand for two processes here: each open of the file locks apart.
TEST_F(CrossProcessMutexTest, AWaitCancelledAtTheFileFreesTheLockHereAndTheFileGoesOnRelease) {
  const auto lockFile = folder_ / "missing" / "folders" / ".refresh.lock";
  AsyncMutex first;
  AsyncMutex second;
  first.holdAcrossProcesses(lockFile);
  second.holdAcrossProcesses(lockFile);
  std::optional<AsyncMutex::Guard> firstHolder;
  Job::launch(queue_.executor(), takeInto(first, firstHolder));
  queue_.poll();
  ASSERT_TRUE(firstHolder);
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

}  // namespace
}  // namespace qor::runtime
