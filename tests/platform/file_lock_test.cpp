// The stores' file lock: how long it waits for a holder that never lets go, alone and after
// another wait for the same holder ran out, how it counts a wait, how it marks the lock files
// whose waits ran out, and which lock files it refuses to use.
#include "qor/platform/file_lock.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/file_modes_enforced.h"
#include "platform/temp_dir.h"
#include "platform/worker_gate.h"
#include "qor/platform/run_out_lock_files.h"
#include "qor/platform/wait_clock.h"

namespace qor::platform {
namespace {

using std::chrono::milliseconds;
using ::testing::HasSubstr;
using ::testing::Not;
using testing::TempDir;

using Clock = std::chrono::steady_clock;

// How long a FileLock of `lockFile` took to give up; fails the test when it took the lock.
milliseconds giveUpTime(const std::filesystem::path& lockFile) {
  const auto start = Clock::now();
  try {
    FileLock lock(lockFile);
    ADD_FAILURE() << "took " << lockFile << ", which another holds";
  } catch (const std::system_error& e) {
    EXPECT_EQ(e.code(), std::errc::resource_unavailable_try_again) << e.what();
  }
  return std::chrono::duration_cast<milliseconds>(Clock::now() - start);
}

// The lock of `lockFile` held through an open file of the test's own, as a process that stopped
// would hold it; taken without FileLock, so it clears no mark.
class HeldElsewhere {
 public:
  explicit HeldElsewhere(const std::filesystem::path& lockFile)
      : fd_(::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
    EXPECT_EQ(::flock(fd_, LOCK_EX | LOCK_NB), 0) << lockFile;
  }
  ~HeldElsewhere() { ::close(fd_); }
  HeldElsewhere(const HeldElsewhere&) = delete;
  HeldElsewhere& operator=(const HeldElsewhere&) = delete;

 private:
  int fd_;
};

// A wait counts the time its waiter could run: a gap between two looks longer than a live
// waiter's step (the waiter was stopped, or put aside) counts as that step, far less than a
// short stop of 100 ms, and the work between two waits of one clock (a store change's write)
// counts nothing.
TEST(WaitClockTest, AGapCountsAtMostOneStepAndTheWorkBetweenWaitsNothing) {
  WaitClock clock;
  clock.look();
  std::this_thread::sleep_for(milliseconds(100));
  const auto counted = clock.look();
  EXPECT_EQ(counted, WaitClock::kLongestCountedGap);
  EXPECT_LE(counted, milliseconds(20));
  std::this_thread::sleep_for(milliseconds(100));
  EXPECT_EQ(clock.startWait(), counted);
  EXPECT_LE(clock.look(), 2 * counted);
}

// A wait for a lock file whose holder never lets go (a stopped process) runs to the bound. Until
// that lock file is taken again, later waits for it are short, on any thread: a call that meets
// the same stopped holder several times waits about one bound in all. A try that finds it still
// held leaves the mark. Waits for another lock file keep their bound, even right after on the
// same thread: a live holder that keeps it for 300 ms does not make them fail. The lower bounds
// are what matters; the upper one only tells one bound from two.
TEST(FileLockWaits, AWaitThatRanOutShortensLaterWaitsForThatLockFileOnlyUntilItIsTaken) {
  TempDir dir;
  const auto stuck = dir.path() / ".stuck.lock";
  const auto busy = dir.path() / ".busy.lock";
  std::optional<HeldElsewhere> stuckHolder(std::in_place, stuck);

  EXPECT_GE(giveUpTime(stuck), FileLock::kWaitBound);
  EXPECT_FALSE(FileLock::tryLock(stuck).has_value());
  std::optional<HeldElsewhere> busyHolder(std::in_place, busy);
  std::thread letGo([&] {
    std::this_thread::sleep_for(milliseconds(300));
    busyHolder.reset();
  });
  EXPECT_NO_THROW(FileLock{busy}) << "a wait for another lock file was cut short";
  letGo.join();

  const auto later = giveUpTime(stuck) + std::async([&] { return giveUpTime(stuck); }).get();
  EXPECT_GE(later, 2 * FileLock::kWaitAfterRunOut);
  EXPECT_LT(later, FileLock::kWaitBound) << "each wait for a stopped holder ran to the bound";

  stuckHolder.reset();
  { FileLock taken(stuck); }
  stuckHolder.emplace(stuck);
  EXPECT_GE(giveUpTime(stuck), FileLock::kWaitBound) << "after it was taken again";
}

// The mark is the lock file's, not its path's: a wait through another spelling of the path (here
// through a link to its folder) finds it, and a take through another spelling clears it.
TEST(FileLockWaits, TheMarkFollowsTheLockFileWhateverSpellingOfItsPath) {
  TempDir dir;
  const auto lockFile = dir.path() / ".stuck.lock";
  std::filesystem::create_directory_symlink(dir.path(), dir.path() / "alias");
  const auto otherSpelling = dir.path() / "alias" / ".stuck.lock";
  std::optional<HeldElsewhere> holder(std::in_place, lockFile);

  EXPECT_GE(giveUpTime(lockFile), FileLock::kWaitBound);
  EXPECT_LT(giveUpTime(otherSpelling), FileLock::kWaitBound) << "not marked through the link";
  holder.reset();
  { FileLock taken(otherSpelling); }
  holder.emplace(lockFile);
  EXPECT_GE(giveUpTime(lockFile), FileLock::kWaitBound) << "still marked once taken";
}

// A wait cut short because the earlier waits of its clock (a store change's) used up the bound
// tells nothing of the holder: it says why, and marks nothing. So the next wait for that lock
// file, whose live holder keeps it 300 ms more, has the whole bound and takes it.
TEST(FileLockWaits, AWaitCutShortByItsClocksEarlierWaitsMarksNothing) {
  TempDir dir;
  const auto busy = dir.path() / ".busy.lock";
  std::optional<HeldElsewhere> holder(std::in_place, busy);
  WaitClock clock;
  clock.startWait();
  while (clock.look() < FileLock::kWaitBound - milliseconds(50)) {
    std::this_thread::sleep_for(milliseconds(1));
  }
  std::string failure = "took it";
  try {
    FileLock lock(busy, clock);
  } catch (const std::system_error& e) {
    failure = e.what();
  }
  EXPECT_THAT(failure, HasSubstr("cannot lock " + busy.string() + ": another process holds it"));
  EXPECT_THAT(failure, HasSubstr("when the waits of this change had added up to"));

  std::thread letGo([&] {
    std::this_thread::sleep_for(milliseconds(300));
    holder.reset();
  });
  EXPECT_NO_THROW(FileLock{busy}) << "the wait cut short marked the lock file";
  letGo.join();
}

// How many of this process's descriptors hold a lock file that was removed.
int openRemovedLockFiles() {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    const auto target = std::filesystem::read_symlink(entry.path(), error).string();
    if (!error && target.ends_with(".lock (deleted)")) ++count;
  }
  return count;
}

// A marked lock file is kept open only while it exists: once its folder is removed (an app
// container emptied, say), the next use of the marks lets it go.
TEST(FileLockWaits, MarksOfLockFilesThatWereRemovedKeepNoDescriptor) {
  constexpr int kFolders = 8;
  TempDir dir;
  std::vector<std::filesystem::path> lockFiles;
  std::vector<std::unique_ptr<HeldElsewhere>> holders;
  for (int n = 0; n < kFolders; ++n) {
    const auto folder = dir.path() / ("folder" + std::to_string(n));
    std::filesystem::create_directories(folder);
    lockFiles.push_back(folder / ".store.json.lock");
    holders.push_back(std::make_unique<HeldElsewhere>(lockFiles.back()));
  }
  std::vector<std::thread> waits;
  for (const auto& lockFile : lockFiles) waits.emplace_back([&] { giveUpTime(lockFile); });
  for (auto& wait : waits) wait.join();
  ASSERT_GE(RunOutLockFiles::instance().size(), static_cast<std::size_t>(kFolders));

  holders.clear();
  for (const auto& lockFile : lockFiles) std::filesystem::remove_all(lockFile.parent_path());
  { FileLock other(dir.path() / ".other.lock"); }
  EXPECT_EQ(openRemovedLockFiles(), 0);
}

// A child forked while another thread of the process uses the marks does not inherit that use:
// the fork waits for it, and the child starts without marks. Here the thread keeps the marks'
// lock for 200 ms; the child then looks at the marks, as its first lock does, and must end.
TEST(FileLockWaits, AChildForkedWhileAnotherThreadUsesTheMarksStartsWithoutThem) {
  TempDir dir;
  const auto stuck = dir.path() / ".stuck.lock";
  {
    HeldElsewhere holder(stuck);
    giveUpTime(stuck);
  }
  ASSERT_GT(RunOutLockFiles::instance().size(), 0u);

  std::promise<void> holding, forked;
  std::thread user([&, forkDone = forked.get_future()] {
    {
      auto held = RunOutLockFiles::instance().holdForTests();
      holding.set_value();
      std::this_thread::sleep_for(milliseconds(200));
    }
    forkDone.wait();  // no allocation while the fork runs
  });
  holding.get_future().wait();
  const pid_t child = testing::forkWithWorkerParked();
  if (child == 0) {
    const bool withoutMarks = RunOutLockFiles::instance().size() == 0;
    { FileLock lock(dir.path() / ".free.lock"); }
    ::_exit(withoutMarks ? 0 : 1);
  }
  forked.set_value();
  user.join();
  ASSERT_GT(child, 0);

  int status = 0;
  const auto giveUp = Clock::now() + std::chrono::seconds(30);
  while (::waitpid(child, &status, WNOHANG) == 0) {
    if (Clock::now() > giveUp) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      FAIL() << "the child waits for the marks' lock, which a thread it does not have holds";
    }
    std::this_thread::sleep_for(milliseconds(5));
  }
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child inherited the marks";
}

// A lock file that cannot serve fails at once, naming the file and the real cause, creates
// nothing, and never waits: not a FIFO (whose open would wait for a writer for ever), not a
// symbolic link (followed, it would have a file made wherever it points), not a folder that
// exists but may not be written (which is no missing folder).
TEST(FileLockWaits, ALockFileThatCannotServeFailsAtOnceNamingTheCause) {
  TempDir dir;
  const auto outside = dir.path() / "outside";
  const struct {
    const char* name;
    std::function<void(const std::filesystem::path& lockFile)> spoil;
    std::string cause;
  } cases[] = {
      {"fifo", [](const auto& lockFile) { ::mkfifo(lockFile.c_str(), 0600); },
       "not a regular file"},
      {"read-only fifo", [](const auto& lockFile) { ::mkfifo(lockFile.c_str(), 0400); },
       "not a regular file"},
      {"link", [&](const auto& lockFile) { std::filesystem::create_symlink(outside, lockFile); },
       "not a regular file"},
      {"unwritable folder",
       [](const auto& lockFile) {
         std::filesystem::permissions(
             lockFile.parent_path(),
             std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
       },
       "Permission denied"},
  };
  testing::FileModesEnforced obeyed;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto folder = dir.path() / c.name;
    std::filesystem::create_directories(folder);
    const auto lockFile = folder / ".store.json.lock";
    c.spoil(lockFile);
    const auto start = Clock::now();
    try {
      FileLock lock(lockFile);
      ADD_FAILURE() << "locked";
    } catch (const std::system_error& e) {
      EXPECT_THAT(e.what(), HasSubstr(lockFile.string() + ": " + c.cause));
      EXPECT_THAT(e.what(), Not(HasSubstr("No such file")));
    }
    EXPECT_LT(Clock::now() - start, FileLock::kWaitBound);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
  }
  EXPECT_FALSE(std::filesystem::exists(outside));
}

}  // namespace
}  // namespace qor::platform
