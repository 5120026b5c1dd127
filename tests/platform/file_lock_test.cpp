// The stores' file lock: how long it waits for a holder that never lets go, alone and after
// another wait for the same holder ran out, how it counts a wait, and which lock files it
// refuses to use.
#include "qor/platform/file_lock.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <system_error>
#include <thread>

#include "platform/file_modes_enforced.h"
#include "platform/temp_dir.h"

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

// A wait for a lock file whose holder never lets go (a stopped process; here a lock of this
// process kept open) runs to the bound. Until that lock file is taken again, later waits for it
// are short, on any thread: a call that meets the same stopped holder several times waits about
// one bound in all. Waits for another lock file keep their bound, even right after on the same
// thread: a live holder that keeps it for 300 ms does not make them fail. The lower bounds are
// what matters; the upper one only tells one bound from two.
TEST(FileLockWaits, AWaitThatRanOutShortensLaterWaitsForThatLockFileOnlyUntilItIsTaken) {
  TempDir dir;
  const auto stuck = dir.path() / ".stuck.lock";
  const auto busy = dir.path() / ".busy.lock";
  std::optional<FileLock> stuckHolder(std::in_place, stuck);

  EXPECT_GE(giveUpTime(stuck), FileLock::kWaitBound);
  std::optional<FileLock> busyHolder(std::in_place, busy);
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
  { FileLock taken(dir.path() / "." / ".stuck.lock"); }  // another spelling of the same file
  stuckHolder.emplace(stuck);
  EXPECT_GE(giveUpTime(stuck), FileLock::kWaitBound) << "after it was taken again";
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
