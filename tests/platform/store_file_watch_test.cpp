// A store reads its file's stamp only when the folder's watch saw the file change: reads of an
// unchanged file take no stat, and every kind of change from outside (another process's
// replace, a removal, an emptied or overwritten file, the folder removed) is still seen by the
// very next read.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <future>
#include <nlohmann/json.hpp>

#include "platform/temp_dir.h"
#include "platform/worker_gate.h"
#include "qor/platform/background_chore.h"
#include "qor/platform/file_settings_store.h"
#include "qor/platform/store_file.h"

namespace qor::platform {
namespace {

using testing::TempDir;

bool anyObject(const nlohmann::json& document) { return document.is_object(); }

std::optional<nlohmann::json> read(const char* text) { return nlohmann::json::parse(text); }

class StoreFileWatchTest : public ::testing::Test {
 protected:
  std::filesystem::path folder() const { return dir_.path() / "Library" / "Preferences"; }
  std::filesystem::path file() const { return folder() / "store.json"; }

  // Stores `document` through `store`, as its own change.
  static void put(StoreFile& store, const nlohmann::json& document) {
    store.change([&](const FileLock* held) {
      store.reload(held);
      return std::optional<std::string>(document.dump());
    });
  }

  TempDir dir_;
};

TEST_F(StoreFileWatchTest, ReadsOfAnUnchangedFileTakeNoStamp) {
  StoreFile store(file(), anyObject, Durability::kProcess, {}, "test");
  put(store, *read(R"({"a":"1"})"));
  const auto afterWrite = store.stampsTaken();
  for (int n = 0; n < 100; ++n) ASSERT_EQ(store.reload(), std::nullopt);
  // The events of its own replace cost one stamp at most.
  EXPECT_LE(store.stampsTaken(), afterWrite + 1);
}

// Changes after the first neither make the folder again nor scan it for the temporary files of
// a writer that died; one such file made later is still removed by the next change.
TEST_F(StoreFileWatchTest, ChangesAfterTheFirstNeitherPrepareNorScanTheFolder) {
  StoreFile store(file(), anyObject, Durability::kProcess, {}, "test");
  for (int n = 0; n < 20; ++n) put(store, nlohmann::json{{"n", n}});
  EXPECT_EQ(store.foldersPrepared(), 1u);
  EXPECT_EQ(store.strayScans(), 1u);

  const auto stray = folder() / ".store.json.tmp-Ab12Cd";
  testing::writeText(stray, "a copy of the data");
  put(store, *read(R"({"n":"after"})"));
  EXPECT_FALSE(std::filesystem::exists(stray));
  put(store, *read(R"({"n":"later"})"));
  EXPECT_EQ(store.strayScans(), 2u);

  std::filesystem::remove_all(folder());
  put(store, *read(R"({"n":"again"})"));
  EXPECT_EQ(store.foldersPrepared(), 2u);
  EXPECT_EQ(testing::modeOf(folder()), StoreFile::kFolderMode);
}

TEST_F(StoreFileWatchTest, EveryChangeFromOutsideIsSeenByTheNextRead) {
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path& file)> change;
    const char* expected;
  };
  const Case cases[] = {
      {"replaced by another process",
       [](const auto& file) {
         const pid_t child = testing::forkWithWorkerParked();
         if (child == 0) {
           FileSettingsStore(file).putString("a", "from-child");
           ::_exit(0);
         }
         int status = 0;
         ::waitpid(child, &status, 0);
       },
       R"({"a":"from-child"})"},
      {"removed", [](const auto& file) { std::filesystem::remove(file); }, "{}"},
      {"emptied", [](const auto& file) { std::filesystem::resize_file(file, 0); }, "{}"},
      // Same size, written in place: a new modification time on the same file.
      {"overwritten in place", [](const auto& file) { testing::writeText(file, R"({"a":"2"})"); },
       R"({"a":"2"})"},
      {"damaged", [](const auto& file) { testing::writeText(file, "{\"a\":"); }, "{}"},
      {"folder removed", [](const auto& file) { std::filesystem::remove_all(file.parent_path()); },
       "{}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(dir_.path() / "Library");
    StoreFile store(file(), anyObject, Durability::kProcess, {}, "test");
    put(store, *read(R"({"a":"1"})"));
    ASSERT_EQ(store.reload(), std::nullopt);
    ASSERT_EQ(store.reload(), std::nullopt);

    c.change(file());
    EXPECT_EQ(store.reload(), read(c.expected));
    EXPECT_EQ(store.reload(), std::nullopt) << "read once";

    // Still watched (or stat-checked) afterwards: the next change is seen too.
    put(store, *read(R"({"b":"3"})"));
    FileSettingsStore(file()).putString("c", "4");
    EXPECT_EQ(store.reload(), read(R"({"b":"3","c":"4"})"));
  }
}

// A removed folder that something still holds a file of open (the store's own stamp does)
// reports its removal only once let go; the folder made anew at the path is still watched.
TEST_F(StoreFileWatchTest, AFolderRemovedWhileAFileOfItIsOpenIsWatchedAnewAtItsPath) {
  StoreFile store(file(), anyObject, Durability::kProcess, {}, "test");
  put(store, *read(R"({"a":"1"})"));
  ASSERT_EQ(store.reload(), std::nullopt);
  const int held = ::open(file().c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);

  std::filesystem::remove_all(file().parent_path());
  EXPECT_EQ(store.reload(), read("{}"));
  // The store lets go of the file it pinned on the worker, in order: once that is done, the
  // removed folder has reported all it will until `held` goes.
  std::promise<void> released;
  runInBackground([&] { released.set_value(); });
  released.get_future().wait();
  EXPECT_EQ(store.reload(), std::nullopt);

  put(store, *read(R"({"b":"3"})"));
  FileSettingsStore(file()).putString("c", "4");
  EXPECT_EQ(store.reload(), read(R"({"b":"3","c":"4"})"));
  ::close(held);
}

// Inside a read scope the stores look for changes from outside once, so a piece of work sees
// one view; the next scope (the next request) sees what changed. A change this process makes
// through another store object is seen inside the scope too.
TEST_F(StoreFileWatchTest, AReadScopeLooksForChangesFromOutsideOnce) {
  StoreFile store(file(), anyObject, Durability::kProcess, {}, "test");
  put(store, *read(R"({"a":"1"})"));
  ASSERT_EQ(store.reload(), std::nullopt);
  {
    StoreReadScope scope;
    ASSERT_EQ(store.reload(), std::nullopt);
    testing::writeText(file(), R"({"a":"outside"})");
    EXPECT_EQ(store.reload(), std::nullopt) << "looked twice in one scope";
    {
      StoreReadScope nested;
      EXPECT_EQ(store.reload(), std::nullopt);
    }
    FileSettingsStore(file()).putString("b", "own");
    EXPECT_EQ(store.reload(), read(R"({"a":"outside","b":"own"})"));
  }
  testing::writeText(file(), R"({"a":"later"})");
  StoreReadScope next;
  EXPECT_EQ(store.reload(), read(R"({"a":"later"})"));
}

// A child made by fork() shares its parent's watch until it asks: each then sees the other's
// changes, none takes the other's events.
TEST_F(StoreFileWatchTest, ParentAndForkedChildEachSeeTheOthersChanges) {
  StoreFile store(file(), anyObject, Durability::kProcess, {}, "test");
  put(store, *read(R"({"a":"1"})"));
  ASSERT_EQ(store.reload(), std::nullopt);
  int toChild[2], toParent[2];
  ASSERT_EQ(::pipe(toChild), 0);
  ASSERT_EQ(::pipe(toParent), 0);
  const pid_t child = testing::forkWithWorkerParked();
  ASSERT_GE(child, 0);
  char byte = 0;
  if (child == 0) {
    ::close(toChild[1]);
    ::close(toParent[0]);
    // The parent changes the file, then the child reads it with the object it inherited.
    bool seen = ::read(toChild[0], &byte, 1) == 1 && store.reload() == read(R"({"a":"parent"})");
    FileSettingsStore(file()).putString("a", "child");
    // Its own read of that change must not take the event the parent needs.
    seen = seen && store.reload() == read(R"({"a":"child"})");
    seen = seen && ::write(toParent[1], &byte, 1) == 1;
    ::_exit(seen ? 0 : 1);
  }
  ::close(toChild[0]);
  ::close(toParent[1]);
  FileSettingsStore(file()).putString("a", "parent");
  EXPECT_EQ(::write(toChild[1], &byte, 1), 1);
  EXPECT_EQ(::read(toParent[0], &byte, 1), 1) << "the child ended before its change";
  EXPECT_EQ(store.reload(), read(R"({"a":"child"})"));
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child missed the change";
  ::close(toChild[1]);
  ::close(toParent[0]);
}

}  // namespace
}  // namespace qor::platform
