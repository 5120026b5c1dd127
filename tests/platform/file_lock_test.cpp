// The stores' file lock: how long it waits for a holder that never lets go, alone and as one of
// several waits of an operation, and which lock files it refuses to use.
#include "qor/platform/file_lock.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

#include "platform/file_modes_enforced.h"
#include "platform/temp_dir.h"
#include "qor/runtime/operation_wait_budget.h"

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

// Holders that never let go (stopped processes, here locks of this process kept open) of two
// lock files. One wait runs to the bound; under an operation's budget the waits after it are
// short, for the same lock file or another, so the operation waits about one bound in all.
// Nothing of that is left to the next operation, nor to a wait outside any: each waits the whole
// bound again. The lower bounds are what matters; the upper one only tells one bound from two.
TEST(FileLockWaits, AnOperationWaitsAboutOneBoundInAllAndTheNextOneAgain) {
  TempDir dir;
  const auto first = dir.path() / ".first.lock";
  const auto second = dir.path() / ".second.lock";
  const FileLock heldFirst(first), heldSecond(second);
  runtime::OperationWaitBudget budget;

  budget.begin();
  EXPECT_GE(giveUpTime(first), FileLock::kWaitBound);
  const auto later = giveUpTime(second) + giveUpTime(first);
  EXPECT_GE(later, 2 * runtime::OperationWaitBudget::kAfterExpiry);
  EXPECT_LT(later, FileLock::kWaitBound) << "each wait of one operation ran to the bound";
  budget.end();

  EXPECT_GE(giveUpTime(second), FileLock::kWaitBound) << "outside any operation";
  budget.begin();
  EXPECT_GE(giveUpTime(second), FileLock::kWaitBound) << "in the next operation";
  budget.end();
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
