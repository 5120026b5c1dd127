// What the secure store and the settings store share through their file (StoreFile): damaged
// files set aside, stale temporary files removed, changes written without the lock and checked
// under it against the version they were made from, so that no writer undoes another and none
// waits for another's write, private folders, changes that outlive their process. Each behaviour
// runs on both stores.

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include "platform/file_modes_enforced.h"
#include "platform/stopped_lock_holder.h"
#include "platform/temp_dir.h"
#include "platform/worker_gate.h"
#include "qor/platform/background_chore.h"
#include "qor/platform/file_lock.h"
#include "qor/platform/file_secure_store.h"
#include "qor/platform/file_settings_store.h"
#include "qor/platform/file_watch.h"
#include "qor/platform/log/log.h"

namespace qor::platform {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::Optional;
using testing::TempDir;
using testing::WorkerGate;

// One store object seen through the calls every test needs.
struct StoreFace {
  std::function<void(const std::string& key, const std::string& value)> put;
  std::function<std::optional<std::string>(const std::string& key)> get;
  std::function<void(const std::string& key)> remove;
};

struct StoreKind {
  std::string name;
  std::string folder;
  std::function<StoreFace(const std::filesystem::path& file, WriteFn write)> open;
  // Whether a failure is the store's own.
  std::function<bool(const std::exception& failure)> isStoreFailure;
};

template <class Failure>
bool isA(const std::exception& failure) {
  return dynamic_cast<const Failure*>(&failure) != nullptr;
}

StoreKind secureKind() {
  return {"SecureStore", "Keychains",
          [](const std::filesystem::path& file, WriteFn write) {
            auto store = std::make_shared<FileSecureStore>(file, std::move(write));
            return StoreFace{[store](const auto& k, const auto& v) { store->write(k, v); },
                             [store](const auto& k) { return store->read(k); },
                             [store](const auto& k) { store->remove(k); }};
          },
          isA<SecureStoreException>};
}

StoreKind settingsKind() {
  return {"Settings", "Preferences",
          [](const std::filesystem::path& file, WriteFn write) {
            auto store = std::make_shared<FileSettingsStore>(file, std::move(write));
            return StoreFace{[store](const auto& k, const auto& v) { store->putString(k, v); },
                             [store](const auto& k) { return store->findString(k); },
                             [store](const auto& k) { store->remove(k); }};
          },
          isA<SettingsStoreException>};
}

void PrintTo(const StoreKind& kind, std::ostream* os) { *os << kind.name; }

// How many of this process's descriptors hold a removed (replaced) version of `file`.
int openReplacedVersions(const std::filesystem::path& file) {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    const auto target = std::filesystem::read_symlink(entry.path(), error).string();
    if (!error && target == file.string() + " (deleted)") ++count;
  }
  return count;
}

// A write(2) that counts its calls: a replace writes at least once.
struct CountingWrite {
  std::shared_ptr<int> calls = std::make_shared<int>(0);

  WriteFn fn() const {
    return [calls = calls](int fd, const void* data, std::size_t size) -> ssize_t {
      ++*calls;
      return ::write(fd, data, size);
    };
  }
};

class RecordingWriter : public log::LogWriter {
 public:
  void write(log::LogLevel, const std::string&, const std::string& message) override {
    lines.push_back(message);
  }
  std::vector<std::string> lines;
};

class FileStoreTest : public ::testing::TestWithParam<StoreKind> {
 protected:
  void TearDown() override { log::Log::removeAllWriters(); }

  std::filesystem::path folder() const { return dir_.path() / "Library" / GetParam().folder; }
  std::filesystem::path file() const { return folder() / "store.json"; }
  StoreFace open(WriteFn write = {}) const { return GetParam().open(file(), std::move(write)); }
  int temporaryFiles() const { return testing::countTemporaryFiles(folder()); }

  // Stores `count` keys "<prefix><n>" one change after another; returns how many failed.
  static int putAll(const StoreFace& store, const std::string& prefix, int count) {
    int failures = 0;
    for (int n = 0; n < count; ++n) {
      try {
        store.put(prefix + std::to_string(n), "v");
      } catch (const std::exception&) {
        ++failures;
      }
    }
    return failures;
  }

  // Every key putAll stored for the first prefix (`count` of them, or `firstCount` when given)
  // and the others, read afresh.
  void expectAllStored(const std::vector<std::string>& prefixes, int count,
                       int firstCount = -1) const {
    auto reopened = open();
    for (std::size_t p = 0; p < prefixes.size(); ++p) {
      const int stored = p == 0 && firstCount >= 0 ? firstCount : count;
      for (int n = 0; n < stored; ++n) {
        EXPECT_THAT(reopened.get(prefixes[p] + std::to_string(n)), Optional(std::string("v")))
            << prefixes[p] << n;
      }
    }
  }

  pid_t stopWriterWaitingFor(std::optional<FileLock>& held) const;

  static bool exitedWell(pid_t child) {
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

  TempDir dir_;
};

// A truncated file, or one whose values this store cannot hold, still holds every value the
// user had: it is kept aside, never overwritten by the next change.
TEST_P(FileStoreTest, DamagedFileIsSetAsideAndKept) {
  struct Case {
    std::string contents;
    bool damagedForSettings;
  };
  const Case cases[] = {
      {R"({"hvAuthorizedUrl": "https://a/", "currentSubscriberId": "7", "accessToken": "sec)",
       true},
      {R"(["not", "an object"])", true},
      // A number is a setting, but no secure item: the secure store would drop it.
      {R"({"accessToken": "secret-token", "count": 3})", false},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.contents);
    const bool damaged = GetParam().name == "SecureStore" || test.damagedForSettings;
    std::filesystem::remove_all(folder());
    std::filesystem::create_directories(folder());
    testing::writeText(file(), test.contents);
    auto writer = std::make_shared<RecordingWriter>();
    log::Log::addWriter(writer);

    auto store = open();
    EXPECT_EQ(store.get("hvAuthorizedUrl"), std::nullopt);
    store.put("uniqueId", "fresh");
    EXPECT_THAT(open().get("uniqueId"), Optional(std::string("fresh")));
    log::Log::removeAllWriters();

    const auto aside = testing::asideFiles(file());
    if (!damaged) {
      EXPECT_TRUE(aside.empty());
      EXPECT_TRUE(writer->lines.empty());
      continue;
    }
    ASSERT_EQ(aside.size(), 1u) << "set aside once, and kept";
    EXPECT_EQ(testing::readText(aside[0]), test.contents);
    EXPECT_THAT(testing::readText(file()), Not(HasSubstr("hvAuthorizedUrl")));
    ASSERT_EQ(writer->lines.size(), 1u);
    EXPECT_THAT(writer->lines[0], HasSubstr(file().string()));
    EXPECT_THAT(writer->lines[0], Not(HasSubstr("secret")));
  }
}

// A writer killed between writing its temporary file and the rename leaves a full copy of the
// data behind; the next store to open the file removes it, and so does every later change.
TEST_P(FileStoreTest, StaleTemporaryFilesAreRemovedOnOpenAndOnEachChange) {
  open().put("accessToken", "old");
  const pid_t child = testing::forkWithWorkerParked();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto dying = open([](int fd, const void* data, std::size_t size) -> ssize_t {
      (void)::write(fd, data, size / 2);
      ::raise(SIGKILL);
      return -1;
    });
    dying.put("accessToken", "new-secret-token");
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  ASSERT_EQ(temporaryFiles(), 1);

  // Names of other files, or not made by a replace, are not ours to remove.
  testing::writeText(folder() / ".other.json.tmp-Ab12Cd", "x");
  testing::writeText(folder() / ".store.json.tmp-Ab12C", "x");
  auto store = open();
  EXPECT_THAT(store.get("accessToken"), Optional(std::string("old")));
  EXPECT_EQ(temporaryFiles(), 2) << "the killed writer's file is gone, the others stay";

  // One left after this object opened the file, by another process, goes at the next change.
  testing::writeText(folder() / ".store.json.tmp-Zz99Yy", "secret");
  store.put("refreshToken", "r");
  EXPECT_FALSE(std::filesystem::exists(folder() / ".store.json.tmp-Zz99Yy"));
  EXPECT_EQ(temporaryFiles(), 2);
}

// A writer holds no lock while it writes its new version beside the file, and keeps that
// temporary file locked. So another store's change goes ahead meanwhile, and its clean-up, which
// removes the files of writers that died, leaves the live writer's; the writer then finds the
// file replaced since it read it and makes its change again from the new version, again without
// the lock: nothing is lost, and none of its writes runs under the lock. The change made
// meanwhile may keep the file's size: only the file's identity tells it from the one read.
TEST_P(FileStoreTest, AWriterWritesWithoutTheLockAndLosesNothingToAChangeMadeMeanwhile) {
  const struct {
    const char* name;
    std::pair<const char*, const char*> meanwhile;
  } cases[] = {{"adds a key", {"deviceId", "d"}}, {"keeps the size", {"b", "2"}}};
  const auto lockFile = FileLock::lockFileFor(file());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(folder());
    auto first = open();
    first.put("a", "1");
    first.put("b", "1");
    std::promise<void> inside, resume;
    auto resumed = resume.get_future().share();
    auto writes = std::make_shared<std::atomic<int>>(0);
    auto writesUnderTheLock = std::make_shared<std::atomic<int>>(0);
    auto writer = open([&, resumed, writes, writesUnderTheLock](int fd, const void* data,
                                                                std::size_t size) -> ssize_t {
      if (testing::StoppedLockHolder::heldByAnother(lockFile)) ++*writesUnderTheLock;
      if (writes->fetch_add(1) == 0) {
        inside.set_value();
        resumed.wait();
      }
      return ::write(fd, data, size);
    });
    std::thread thread([&] { writer.put("a", "2"); });

    auto entered = inside.get_future();
    ASSERT_EQ(entered.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_EQ(temporaryFiles(), 1);
    auto other = open();  // a first read scans for dead writers' files
    EXPECT_THAT(other.get("a"), Optional(std::string("1")));
    other.put(c.meanwhile.first, c.meanwhile.second);
    EXPECT_EQ(temporaryFiles(), 1) << "a live writer's file was taken for a dead one's";
    resume.set_value();
    thread.join();

    auto reopened = open();
    EXPECT_THAT(reopened.get("a"), Optional(std::string("2")));
    EXPECT_THAT(reopened.get(c.meanwhile.first), Optional(std::string(c.meanwhile.second)));
    EXPECT_EQ(*writes, 2) << "made once, then again from the other's version";
    EXPECT_EQ(*writesUnderTheLock, 0);
    EXPECT_EQ(temporaryFiles(), 0);
  }
}

// A slow writer among writers that keep replacing the file (three other store objects change it
// back to back, on threads of their own, while each write of this one takes 30 ms) would lose its
// race at every try: after its second lost race its change is made under the lock, so each of
// its changes is made, with three writes at most, well within twice the lock's bound of wall
// time. Nothing of the others is lost, and none of their changes fails.
TEST_P(FileStoreTest, ASlowWriterAmongWritersThatKeepReplacingTheFileMakesEachChangeInTime) {
  constexpr int kOthers = 3, kSlowChanges = 5;
  open().put("start", "v");
  std::atomic<bool> slowDone = false;
  std::atomic<int> othersMade = 0, othersFailed = 0;
  std::vector<int> othersChanges(kOthers);
  std::vector<std::thread> others;
  for (int t = 0; t < kOthers; ++t) {
    others.emplace_back([&, t, store = open()] {
      int n = 0;
      for (; !slowDone; ++n) {
        try {
          store.put("other" + std::to_string(t) + "-" + std::to_string(n), "v");
          ++othersMade;
        } catch (const std::exception&) {
          ++othersFailed;
        }
      }
      othersChanges[t] = n;
    });
  }
  while (othersMade < kOthers) std::this_thread::yield();

  auto slowWrites = std::make_shared<std::atomic<int>>(0);
  auto slow = open([slowWrites](int fd, const void* data, std::size_t size) -> ssize_t {
    ++*slowWrites;
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    return ::write(fd, data, size);
  });
  std::chrono::steady_clock::duration longest{};
  std::string failure = "no failure";
  for (int n = 0; n < kSlowChanges; ++n) {
    const auto start = std::chrono::steady_clock::now();
    try {
      slow.put("slow-" + std::to_string(n), "v");
    } catch (const std::exception& e) {
      failure = e.what();
    }
    longest = std::max(longest, std::chrono::steady_clock::now() - start);
  }
  slowDone = true;
  for (auto& thread : others) thread.join();

  EXPECT_EQ(failure, "no failure");
  EXPECT_LT(longest, 2 * FileLock::kWaitBound);
  EXPECT_LE(*slowWrites, 3 * kSlowChanges) << "made under the lock only after more lost races";
  EXPECT_EQ(othersFailed, 0);
  expectAllStored({"slow-"}, kSlowChanges);
  for (int t = 0; t < kOthers; ++t) {
    expectAllStored({"other" + std::to_string(t) + "-"}, othersChanges[t]);
  }
  EXPECT_EQ(temporaryFiles(), 0);
}

// A change that finds the file damaged while another holds the lock waits for the lock, then
// sets the damaged file aside under it before it writes: here the holder lets go 300 ms into the
// wait. Written over without the lock, the damaged file would be lost.
TEST_P(FileStoreTest, AChangeThatMeetsADamagedFileWhileTheLockIsHeldSetsItAsideOnceItHasIt) {
  std::filesystem::create_directories(folder());
  const std::string damaged = R"({"accessToken": "sec)";
  testing::writeText(file(), damaged);
  std::optional<FileLock> holder(std::in_place, FileLock::lockFileFor(file()));
  std::thread letGo([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    holder.reset();
  });
  open().put("deviceId", "d");
  letGo.join();
  const auto aside = testing::asideFiles(file());
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(testing::readText(aside[0]), damaged);
  EXPECT_THAT(open().get("deviceId"), Optional(std::string("d")));
}

// A change to the value stored already, or removing a missing key, replaces nothing: no write,
// no new version of the file, no temporary file; on a fresh install not even the folder.
TEST_P(FileStoreTest, ChangeThatChangesNothingTouchesNoFile) {
  CountingWrite counting;
  auto store = open(counting.fn());
  store.remove("neverStored");
  EXPECT_FALSE(std::filesystem::exists(folder().parent_path()));

  store.put("accessToken", "a");
  const int writes = *counting.calls;
  const FileStamp before = stampFile(file());
  store.put("accessToken", "a");
  store.remove("neverStored");
  open().put("accessToken", "a");  // a fresh object compares with the file
  EXPECT_EQ(*counting.calls, writes);
  EXPECT_EQ(stampFile(file()), before);
  EXPECT_EQ(temporaryFiles(), 0);

  store.put("accessToken", "b");
  EXPECT_GT(*counting.calls, writes);
  EXPECT_THAT(open().get("accessToken"), Optional(std::string("b")));
}

// A change that changes nothing, as of the file as it is, takes no lock: it ends at once while
// another holds the lock (a stopped process would otherwise make it fail). A change that does
// change it is compared with what the holder stored.
TEST_P(FileStoreTest, ChangeThatChangesNothingTakesNoLock) {
  auto store = open();
  store.put("accessToken", "mine");
  {
    FileLock other(FileLock::lockFileFor(file()));
    EXPECT_NO_THROW(store.put("accessToken", "mine"));
    EXPECT_NO_THROW(store.remove("neverStored"));
    writeFileAtomically(file(), R"({"accessToken": "theirs"})", 0600, Durability::kProcess);
  }
  store.put("accessToken", "mine");
  EXPECT_THAT(open().get("accessToken"), Optional(std::string("mine")));
}

// Freeing a replaced version of the file waits for the file system's journal: the store lets go
// of it on the background worker, never on the caller's thread, and leaks none. Each change
// wakes the worker once: the secure store's replaced version goes with its folder's sync.
TEST_P(FileStoreTest, ReplacedVersionIsLetGoOnTheWorker) {
  auto store = open();
  store.put("accessToken", "v1");
  testing::drainWorker();
  {
    WorkerGate gate;
    const auto queuedBefore = backgroundChoresQueued();
    store.put("accessToken", "v2");
    EXPECT_EQ(backgroundChoresQueued(), queuedBefore + 1);
    store.put("accessToken", "v3");
    EXPECT_EQ(openReplacedVersions(file()), 2);
  }
  testing::drainWorker();
  EXPECT_EQ(openReplacedVersions(file()), 0);
  EXPECT_THAT(store.get("accessToken"), Optional(std::string("v3")));
}

// A change is the file system's once the call returns: a process killed right after it keeps it.
TEST_P(FileStoreTest, ChangeSurvivesAKillOfItsProcess) {
  open().put("accessToken", "old");
  const pid_t child = testing::forkWithWorkerParked();
  ASSERT_GE(child, 0);
  if (child == 0) {
    open().put("accessToken", "new");
    ::raise(SIGKILL);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  EXPECT_THAT(open().get("accessToken"), Optional(std::string("new")));
}

// Two objects on one file (threads of one process here) each re-read and replace the whole
// file: without one lock across that cycle, each undoes the other's latest writes.
TEST_P(FileStoreTest, ConcurrentWritersOnOneFileLoseNothing) {
  constexpr int kWrites = 40;
  std::atomic<int> failures = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 2; ++t) {
    threads.emplace_back([&, t, store = open()] {
      for (int n = 0; n < kWrites; ++n) {
        try {
          store.put("t" + std::to_string(t) + "-" + std::to_string(n), "v");
        } catch (const std::exception&) {
          ++failures;
        }
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(failures, 0);
  auto reopened = open();
  for (int t = 0; t < 2; ++t) {
    for (int n = 0; n < kWrites; ++n) {
      const std::string key = "t" + std::to_string(t) + "-" + std::to_string(n);
      EXPECT_THAT(reopened.get(key), Optional(std::string("v"))) << key;
    }
  }
}

// Inside a read scope the watch answers "unchanged" until this process's own next change, so a
// change there that loses its race to another process (here the file is replaced from outside
// while the change writes) must read the file again for its retry whatever the scope says:
// made again from its stale read, it would lose the race again.
TEST_P(FileStoreTest, AChangeInAReadScopeThatLosesARaceToAnotherProcessIsMadeAgainFromItsVersion) {
  open().put("a", "1");
  int writes = 0;
  auto writer = open([&](int fd, const void* data, std::size_t size) -> ssize_t {
    if (++writes == 1) {
      auto outside = nlohmann::json::parse(testing::readText(file()));
      outside["fromOutside"] = "x";
      writeFileAtomically(file(), outside.dump(), 0600, Durability::kProcess);
    }
    return ::write(fd, data, size);
  });
  {
    StoreReadScope scope;
    EXPECT_NO_THROW(writer.put("a", "2"));
  }
  EXPECT_EQ(writes, 2) << "made once, then again from the other process's version";
  auto reopened = open();
  EXPECT_THAT(reopened.get("a"), Optional(std::string("2")));
  EXPECT_THAT(reopened.get("fromOutside"), Optional(std::string("x")));
}

// A read that finds no folder has read no file. Here the folder appears with its file in one
// rename, so some reads find no folder and then, a moment later, the file: each of them must
// still read the file at its next read, not take it as read and empty (its next change would
// then write the other writer's values away).
TEST_P(FileStoreTest, AFolderAppearingRightAfterAReadThatFoundNoneIsReadByTheNextRead) {
  const auto prepared = dir_.path() / "prepared";
  std::filesystem::create_directories(folder().parent_path());
  int missed = 0;
  for (int round = 0; round < 100; ++round) {
    std::filesystem::remove_all(folder());
    GetParam().open(prepared / file().filename(), {}).put("accessToken", "made");
    std::atomic<int> reads = 0;
    std::vector<StoreFace> readers;
    std::thread reading([&] {
      for (bool present = false; !present; ++reads) {
        present = std::filesystem::exists(folder());
        readers.push_back(open());
        readers.back().get("deviceId");
      }
    });
    while (reads.load() < round % 7) std::this_thread::yield();
    ASSERT_EQ(::rename(prepared.c_str(), folder().c_str()), 0);
    reading.join();
    for (auto& reader : readers) {
      if (reader.get("accessToken") != "made") ++missed;
    }
  }
  EXPECT_EQ(missed, 0);
}

TEST_P(FileStoreTest, ConcurrentProcessesOnOneFileLoseNothing) {
  constexpr int kWrites = 40;
  open().put("start", "v");  // the folder exists before both begin
  const pid_t child = testing::forkWithWorkerParked();
  ASSERT_GE(child, 0);
  if (child == 0) ::_exit(putAll(open(), "child-", kWrites) == 0 ? 0 : 1);
  EXPECT_EQ(putAll(open(), "parent-", kWrites), 0);
  EXPECT_TRUE(exitedWell(child));
  expectAllStored({"child-", "parent-"}, kWrites);
}

// A live writer keeps the others waiting however slow it is: here each write of the other
// process's changes takes 300 ms (a loaded device's disk), its changes back to back, and no
// change of this process fails or is lost.
TEST_P(FileStoreTest, AWriterHoweverSlowMakesNoOtherChangeFail) {
  constexpr int kSlowWrites = 5, kWrites = 20;
  open().put("start", "v");
  const pid_t child = testing::forkWithWorkerParked();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const auto slowWrite = [](int fd, const void* data, std::size_t size) -> ssize_t {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      return ::write(fd, data, size);
    };
    ::_exit(putAll(open(slowWrite), "slow-", kSlowWrites) == 0 ? 0 : 1);
  }
  // Begun while the slow writer writes its first change.
  while (temporaryFiles() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(putAll(open(), "quick-", kWrites), 0);
  EXPECT_TRUE(exitedWell(child));
  expectAllStored({"slow-", "quick-"}, kWrites, kSlowWrites);
}

// Four processes change one store back to back while one of them is paused now and then for
// 150 to 400 ms (SIGSTOP, SIGCONT: what a loaded device's scheduler does to a live process),
// at any point of its changes, holding the lock or not: no change fails, none is lost.
TEST_P(FileStoreTest, ProcessesChangingBackToBackLoseNothingWhileOneIsPausedNowAndThen) {
  constexpr int kChildren = 3, kWrites = 40;
  open().put("start", "v");
  std::vector<pid_t> children;
  for (int c = 0; c < kChildren; ++c) {
    const pid_t child = testing::forkWithWorkerParked();
    ASSERT_GE(child, 0);
    if (child == 0) ::_exit(putAll(open(), "child" + std::to_string(c) + "-", kWrites) ? 1 : 0);
    children.push_back(child);
  }
  int pausedStatus = -1;
  std::thread pauser([&, paused = children.front()] {
    std::minstd_rand random(static_cast<unsigned>(paused));
    while (::waitpid(paused, &pausedStatus, WNOHANG) == 0) {
      ::kill(paused, SIGSTOP);
      std::this_thread::sleep_for(std::chrono::milliseconds(150 + random() % 251));
      ::kill(paused, SIGCONT);
      std::this_thread::sleep_for(std::chrono::milliseconds(20 + random() % 81));
    }
  });
  EXPECT_EQ(putAll(open(), "parent-", kWrites), 0);
  pauser.join();
  EXPECT_TRUE(WIFEXITED(pausedStatus) && WEXITSTATUS(pausedStatus) == 0);
  for (std::size_t c = 1; c < children.size(); ++c) EXPECT_TRUE(exitedWell(children[c]));
  expectAllStored({"child0-", "child1-", "child2-", "parent-"}, kWrites);
}

// A process whose one change ("stopped-0") is written and waits for the lock, which `held` keeps
// for this process; stopped (SIGSTOP) a moment into its wait. Returns its pid.
pid_t FileStoreTest::stopWriterWaitingFor(std::optional<FileLock>& held) const {
  const pid_t child = testing::forkWithWorkerParked();
  if (child == 0) {
    held.reset();  // a copy of the descriptor: the lock stays this process's
    ::_exit(putAll(open(), "stopped-", 1) == 0 ? 0 : 1);
  }
  if (child < 0) return child;
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (temporaryFiles() == 0 && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ::kill(child, SIGSTOP);
  return child;
}

// A writer stopped past the bound while it waits for the lock (a suspended process, or one a
// busy device put aside) counts only the time it could run: when it runs again while a live
// writer still holds the lock, it goes on waiting and makes its change, instead of giving up at
// its first try.
TEST_P(FileStoreTest, AWriterStoppedPastTheBoundWhileItWaitsMakesItsChangeWhenItRunsAgain) {
  open().put("start", "v");
  std::optional<FileLock> live(std::in_place, FileLock::lockFileFor(file()));
  const pid_t child = stopWriterWaitingFor(live);
  ASSERT_GE(child, 0);
  std::this_thread::sleep_for(2 * FileLock::kWaitBound);
  ::kill(child, SIGCONT);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  live.reset();
  EXPECT_TRUE(exitedWell(child));
  expectAllStored({"stopped-"}, 1);
}

// A process stopped while it waits for the lock holds nothing: the others' changes go on, and
// its own is made once it runs again.
TEST_P(FileStoreTest, AProcessStoppedWhileItWaitsForTheLockHoldsNobodyUp) {
  open().put("start", "v");
  std::optional<FileLock> keptBusy(std::in_place, FileLock::lockFileFor(file()));
  const pid_t child = stopWriterWaitingFor(keptBusy);
  ASSERT_GE(child, 0);
  keptBusy.reset();

  EXPECT_EQ(putAll(open(), "running-", 3), 0);
  EXPECT_EQ(temporaryFiles(), 1) << "the stopped writer's file was taken for a dead one's";
  ::kill(child, SIGCONT);
  EXPECT_TRUE(exitedWell(child));
  expectAllStored({"running-", "stopped-"}, 1, 3);
}

// A folder that exists but may not be written is no missing one: a change fails naming the
// real cause, and the file stays as it was.
TEST_P(FileStoreTest, AChangeInAFolderThatMayNotBeWrittenFailsNamingWhy) {
  std::filesystem::create_directories(folder());
  testing::writeText(file(), R"({"accessToken": "kept"})");
  std::filesystem::permissions(
      folder(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  std::string failure = "no failure";
  {
    testing::FileModesEnforced obeyed;
    try {
      open().put("accessToken", "secret-new-value");
    } catch (const std::exception& e) {
      failure = GetParam().isStoreFailure(e) ? e.what() : "not the store's failure";
    }
  }
  std::filesystem::permissions(folder(), std::filesystem::perms::owner_all);
  EXPECT_THAT(failure, HasSubstr(folder().string()));
  EXPECT_THAT(failure, HasSubstr("Permission denied"));
  EXPECT_THAT(failure, Not(HasSubstr("secret")));
  EXPECT_THAT(open().get("accessToken"), Optional(std::string("kept")));
}

// The files hold tokens and the device's id: private whatever the umask, and a folder of ours
// left looser (an older version, a umask of 0) is tightened; the parents are not ours.
TEST_P(FileStoreTest, FoldersArePrivateAndALooserOneIsTightened) {
  const mode_t saved = ::umask(0);
  open().put("accessToken", "t");
  EXPECT_EQ(testing::modeOf(file()), 0600u);
  EXPECT_EQ(testing::modeOf(FileLock::lockFileFor(file())), 0600u);
  EXPECT_EQ(testing::modeOf(folder()), 0700u);
  EXPECT_EQ(testing::modeOf(folder().parent_path()), 0700u);

  ::chmod(folder().c_str(), 0777);
  ::chmod(folder().parent_path().c_str(), 0755);
  open().put("accessToken", "u");
  ::umask(saved);
  EXPECT_EQ(testing::modeOf(folder()), 0700u);
  EXPECT_EQ(testing::modeOf(folder().parent_path()), 0755u);
}

// Runs `work` on a thread of its own and returns what it returns. A wait for the lock that
// `holder` keeps would never end: past the watchdog the test fails, and the holder is let go so
// that the work can end.
template <class Work>
auto withinWatchdog(testing::StoppedLockHolder& holder, Work work) {
  auto result = std::async(std::launch::async, std::move(work));
  if (result.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
    ADD_FAILURE() << "waited for the lock another process holds";
    holder.release();
  }
  return result.get();
}

// A store's lock kept by a process that never lets go (stopped: suspended, or under a
// debugger): reads answer without waiting for it, both of a store that read the file before
// and of one that never did; a change gives up, with the store's own failure naming the lock
// file, and the file stays as it was.
TEST_P(FileStoreTest, ReadsAnswerAndAChangeFailsWhileAStoppedProcessHoldsTheLock) {
  open().put("accessToken", "kept");
  auto store = open();
  ASSERT_THAT(store.get("accessToken"), Optional(std::string("kept")));
  const auto lockFile = FileLock::lockFileFor(file());
  testing::StoppedLockHolder holder(lockFile);

  const auto [again, fresh, failure] = withinWatchdog(holder, [&] {
    auto read = store.get("accessToken");
    auto firstRead = open().get("accessToken");
    std::string failed = "no failure";
    try {
      store.put("accessToken", "secret-new-value");
    } catch (const std::exception& e) {
      failed = GetParam().isStoreFailure(e) ? e.what() : "not the store's failure";
    }
    return std::make_tuple(read, firstRead, failed);
  });
  EXPECT_THAT(again, Optional(std::string("kept")));
  EXPECT_THAT(fresh, Optional(std::string("kept")));
  EXPECT_THAT(failure,
              HasSubstr("cannot lock " + lockFile.string() + ": another process holds it"));
  EXPECT_THAT(failure, Not(HasSubstr("secret")));
  holder.release();
  EXPECT_THAT(open().get("accessToken"), Optional(std::string("kept")));
}

// Setting a damaged file aside needs the lock, so that no writer replaces it in between: while
// another process keeps the lock it waits, the damaged file reading as empty and kept as it is,
// and the first read after the lock is free does it. A dead writer's temporary file needs no
// lock (a live writer keeps its own locked): the first read removes it whoever holds the lock.
TEST_P(FileStoreTest, SettingADamagedFileAsideWaitsForTheFirstReadThatGetsTheLock) {
  std::filesystem::create_directories(folder());
  const std::string damaged = R"({"accessToken": "sec)";
  testing::writeText(file(), damaged);
  const auto stray = folder() / ".store.json.tmp-Ab12Cd";
  testing::writeText(stray, "a dead writer's copy");
  const auto lockFile = FileLock::lockFileFor(file());
  { FileLock made(lockFile); }  // made as the stores make it
  auto store = open();
  {
    testing::StoppedLockHolder holder(lockFile);
    EXPECT_EQ(withinWatchdog(holder, [&] { return store.get("accessToken"); }), std::nullopt);
    EXPECT_EQ(withinWatchdog(holder, [&] { return store.get("accessToken"); }), std::nullopt);
    EXPECT_TRUE(testing::asideFiles(file()).empty());
    EXPECT_EQ(testing::readText(file()), damaged);
    EXPECT_FALSE(std::filesystem::exists(stray));
  }
  EXPECT_EQ(store.get("accessToken"), std::nullopt);
  ASSERT_EQ(testing::asideFiles(file()).size(), 1u);
  EXPECT_EQ(testing::readText(testing::asideFiles(file())[0]), damaged);
}

// A FIFO put at the store's path is no file of ours: a read fails at once with the store's
// failure, never waiting for a writer, and a change does not replace it.
TEST_P(FileStoreTest, AFifoAtTheStoresPathFailsReadsAtOnce) {
  std::filesystem::create_directories(folder());
  ASSERT_EQ(::mkfifo(file().c_str(), 0600), 0);
  auto outcome = std::async(std::launch::async, [&] {
    std::string failures;
    for (const auto& call : std::vector<std::function<void(const StoreFace&)>>{
             [](const StoreFace& store) { store.get("accessToken"); },
             [](const StoreFace& store) { store.put("accessToken", "secret-value"); }}) {
      try {
        call(open());
        failures += "no failure;";
      } catch (const std::exception& e) {
        failures += std::string(GetParam().isStoreFailure(e) ? e.what() : "not the store's") + ";";
      }
    }
    return failures;
  });
  ASSERT_EQ(outcome.wait_for(std::chrono::seconds(60)), std::future_status::ready)
      << "waited for a writer of the FIFO";
  const auto failures = outcome.get();
  EXPECT_THAT(failures, HasSubstr(file().string() + ": not a regular file"));
  EXPECT_THAT(failures, Not(HasSubstr("no failure")));
  EXPECT_THAT(failures, Not(HasSubstr("secret")));
  struct stat st {};
  ASSERT_EQ(::lstat(file().c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "replaced";
}

INSTANTIATE_TEST_SUITE_P(Stores, FileStoreTest, ::testing::Values(secureKind(), settingsKind()),
                         [](const auto& info) { return info.param.name; });

TEST(FileStoreShared, OneObjectPerFileWhateverTheSpelling) {
  TempDir dir;
  const auto file = dir.path() / "store.json";
  auto secure = FileSecureStore::shared(file);
  EXPECT_EQ(FileSecureStore::shared(dir.path() / "." / "sub" / ".." / "store.json"), secure);
  EXPECT_NE(FileSecureStore::shared(dir.path() / "other.json"), secure);
  auto settings = FileSettingsStore::shared(dir.path() / "settings.json");
  EXPECT_EQ(FileSettingsStore::shared(dir.path() / "sub" / ".." / "settings.json"), settings);

  // Once nobody holds it, the next caller gets a new object that reads the file afresh.
  secure->write("accessToken", "a");
  std::weak_ptr<FileSecureStore> released = secure;
  secure.reset();
  EXPECT_TRUE(released.expired());
  EXPECT_THAT(FileSecureStore::shared(file)->read("accessToken"), Optional(std::string("a")));
}

}  // namespace
}  // namespace qor::platform
