/*
 * Exercises the file-backed secure store on a real file in a temporary directory: stored and
 * removed values, modes, failed writes, batches, two objects on one file, refused text and the
 * writability check. What reached the file is often judged through a second store opened on the
 * same path, since the first could answer from its own view. Failures come through the write
 * function given to the constructor; the fault is armed only once the state to be preserved is
 * stored.
 */
#include "qor/platform/file_secure_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <optional>

#include "platform/fault_write.h"
#include "platform/file_modes_enforced.h"
#include "platform/stopped_lock_holder.h"
#include "platform/temp_dir.h"
#include "qor/platform/file_lock.h"

namespace qor::platform {
namespace {

using testing::FaultyWrite;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::Optional;
using testing::TempDir;

// The file lies two folders below the temporary directory and the fixture makes neither, so a
// test's first write has to create them unless the test did so itself.
class FileSecureStoreTest : public ::testing::Test {
 protected:
  std::filesystem::path folder() const { return dir_.path() / "Library" / "Keychains"; }
  std::filesystem::path file() const { return folder() / "store.json"; }

  TempDir dir_;
};

TEST_F(FileSecureStoreTest, ValuesSurviveReopenAndEmptyDiffersFromMissing) {
  {
    FileSecureStore store(file());
    EXPECT_EQ(store.read("accessToken"), std::nullopt);
    store.write("accessToken", "a-token");
    store.write("parentAccessToken", "");
    store.write("refreshToken", "r1");
    store.remove("refreshToken");
    store.remove("neverStored");
  }
  // The first object is gone by now, so these answers cannot come from what it held in memory.
  FileSecureStore reopened(file());
  EXPECT_THAT(reopened.read("accessToken"), Optional(std::string("a-token")));
  EXPECT_THAT(reopened.read("parentAccessToken"), Optional(std::string()));
  EXPECT_EQ(reopened.read("refreshToken"), std::nullopt);
  EXPECT_EQ(reopened.read("neverStored"), std::nullopt);
}

TEST_F(FileSecureStoreTest, CreatesPrivateFileInPrivateFolders) {
  FileSecureStore store(file());
  store.write("accessToken", "t");
  EXPECT_EQ(testing::modeOf(file()), 0600u);
  EXPECT_EQ(testing::modeOf(folder()), 0700u);
  EXPECT_EQ(testing::modeOf(folder().parent_path()), 0700u);
  // Replacing keeps the mode.
  store.write("accessToken", "u");
  EXPECT_EQ(testing::modeOf(file()), 0600u);
}

TEST_F(FileSecureStoreTest, TornWriteKeepsOldFileAndViewAndLeaksNoValue) {
  FaultyWrite fault;
  FileSecureStore store(file(), fault.fn());
  store.writeBatch({{"accessToken", "old-token"}, {"tokenType", "Bearer"}});
  const std::string before = testing::readText(file());

  *fault.armed = true;
  try {
    store.write("accessToken", "new-secret-token");
    FAIL() << "the torn write was reported as success";
  } catch (const SecureStoreException& e) {
    // The refused value and the one it would have replaced are both secrets, so neither may reach
    // an exception text that could end up in a log.
    EXPECT_THAT(e.what(), Not(HasSubstr("new-secret-token")));
    EXPECT_THAT(e.what(), Not(HasSubstr("old-token")));
  }
  // A removal rewrites the file through the same write function, so it fails as a write does and
  // must leave tokenType in place.
  EXPECT_THROW(store.remove("tokenType"), SecureStoreException);

  EXPECT_EQ(testing::readText(file()), before);
  EXPECT_EQ(testing::countTemporaryFiles(folder()), 0) << "temporary file left behind";
  // The object's own view must not run ahead of the file: it answers old-token, just as a fresh
  // store does.
  EXPECT_THAT(store.read("accessToken"), Optional(std::string("old-token")));
  EXPECT_THAT(store.read("tokenType"), Optional(std::string("Bearer")));
  EXPECT_THAT(FileSecureStore(file()).read("accessToken"), Optional(std::string("old-token")));

  *fault.armed = false;
  store.write("accessToken", "new-token");
  EXPECT_THAT(FileSecureStore(file()).read("accessToken"), Optional(std::string("new-token")));
}

TEST_F(FileSecureStoreTest, BatchIsAllOrNothing) {
  FaultyWrite fault;
  FileSecureStore store(file(), fault.fn());
  store.writeBatch({{"accessToken", "a1"}, {"refreshToken", "r1"}, {"parentAccessToken", "p1"}});

  // nullopt as the value removes the key, so this batch replaces one value, removes one and adds
  // one. parentAccessToken is not named and has to stay p1.
  const std::vector<SecureStoreChange> batch = {
      {"accessToken", "a2"}, {"refreshToken", std::nullopt}, {"localTokenType", "jwt"}};
  *fault.armed = true;
  EXPECT_THROW(store.writeBatch(batch), SecureStoreException);
  const FileSecureStore reopened(file());
  // The live object shows what it kept in memory, the reopened one what is in the file. A batch
  // applied in part would show as a2, a missing refreshToken or a stored jwt.
  for (const SecureStore* view :
       {static_cast<const SecureStore*>(&store), static_cast<const SecureStore*>(&reopened)}) {
    EXPECT_THAT(view->read("accessToken"), Optional(std::string("a1")));
    EXPECT_THAT(view->read("refreshToken"), Optional(std::string("r1")));
    EXPECT_EQ(view->read("localTokenType"), std::nullopt);
  }

  *fault.armed = false;
  store.writeBatch(batch);
  const FileSecureStore after(file());
  EXPECT_THAT(after.read("accessToken"), Optional(std::string("a2")));
  EXPECT_EQ(after.read("refreshToken"), std::nullopt);
  EXPECT_THAT(after.read("localTokenType"), Optional(std::string("jwt")));
  EXPECT_THAT(after.read("parentAccessToken"), Optional(std::string("p1")));
}

// Signing in again with the tokens stored already writes nothing; one new value in the batch
// writes it whole.
TEST_F(FileSecureStoreTest, BatchOfStoredValuesWritesNothing) {
  FileSecureStore store(file());
  const std::vector<SecureStoreChange> tokens = {
      {"accessToken", "a1"}, {"refreshToken", "r1"}, {"parentAccessToken", std::nullopt}};
  store.writeBatch(tokens);
  const FileStamp before = stampFile(file());

  store.writeBatch(tokens);
  // A fresh object has stored nothing itself, so it can find the batch redundant only by comparing
  // it with the file.
  FileSecureStore(file()).writeBatch(tokens);
  EXPECT_EQ(stampFile(file()), before);

  store.writeBatch({{"accessToken", "a1"}, {"refreshToken", "r2"}});
  EXPECT_NE(stampFile(file()), before);
  EXPECT_THAT(FileSecureStore(file()).read("refreshToken"), Optional(std::string("r2")));
}

TEST_F(FileSecureStoreTest, TwoStoresOnOneFileDoNotUndoEachOther) {
  FileSecureStore first(file());
  FileSecureStore second(file());
  first.write("accessToken", "a");
  EXPECT_THAT(second.read("accessToken"), Optional(std::string("a")));
  second.write("refreshToken", "r");
  // The first object last wrote before refreshToken was added. If it wrote out its old view now,
  // the file would lose "r".
  first.write("tokenType", "Bearer");

  FileSecureStore reopened(file());
  EXPECT_THAT(reopened.read("accessToken"), Optional(std::string("a")));
  EXPECT_THAT(reopened.read("refreshToken"), Optional(std::string("r")));
  EXPECT_THAT(reopened.read("tokenType"), Optional(std::string("Bearer")));
}

TEST_F(FileSecureStoreTest, TextThatIsNotUtf8IsRefusedWithoutQuotingIt) {
  FileSecureStore store(file());
  store.write("accessToken", "kept");
  try {
    // The bytes 0xff and 0xfe occur in no UTF-8 text, so the value has to be refused before the
    // stored one is replaced.
    store.write("accessToken", "bad\xff\xfe-value");
    FAIL() << "a value the file cannot hold was accepted";
  } catch (const SecureStoreException& e) {
    EXPECT_THAT(e.what(), Not(HasSubstr("bad")));
  }
  EXPECT_THAT(FileSecureStore(file()).read("accessToken"), Optional(std::string("kept")));
}

TEST_F(FileSecureStoreTest, UnusableFolderFailsTheWrite) {
  std::filesystem::create_directories(dir_.path() / "Library");
  testing::writeText(folder(), "a file where the folder should be");
  FileSecureStore store(file());
  EXPECT_THROW(store.write("accessToken", "t"), SecureStoreException);
  // A read fails too instead of answering nullopt, which a caller would take for a token that was
  // never stored.
  EXPECT_THROW(store.read("accessToken"), SecureStoreException);
}

// Asked before a request spends a refresh token: the store answers as a change of it would
// (the failure naming the cause, never a value), and changes nothing either way.
TEST_F(FileSecureStoreTest, CheckWritableFailsAsAChangeWouldAndChangesNothing) {
  FaultyWrite fault;
  FileSecureStore store(file(), fault.fn());
  store.write("refreshToken", "secret-refresh");
  const std::string contents = testing::readText(file());
  const FileStamp stamp = stampFile(file());
  std::optional<testing::StoppedLockHolder> holder;
  // spoil brings about one cause of failure and mend takes it away again, so that each case starts
  // from a working store; reason is the part of the message that must name that cause.
  struct Case {
    const char* name;
    std::function<void()> spoil;
    std::function<void()> mend;
    std::string reason;
  };
  const Case cases[] = {
      {"folder that cannot be written", [&] { ::chmod(folder().c_str(), 0500); },
       [&] { ::chmod(folder().c_str(), 0700); },
       "cannot create a temporary file in " + folder().string()},
      {"full disk", [&] { *fault.armed = true; }, [&] { *fault.armed = false; }, "cannot write"},
      {"lock kept by a stopped process", [&] { holder.emplace(FileLock::lockFileFor(file())); },
       [&] { holder.reset(); },
       "cannot lock " + FileLock::lockFileFor(file()).string() + ": another process holds it"},
  };
  // Without this a run as root could write into the 0500 folder and the first case would not fail.
  // mend can still change the mode, because the folder belongs to the user running the test.
  testing::FileModesEnforced enforced;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.spoil();
    try {
      store.checkWritable();
      ADD_FAILURE() << "a store that could not take a change said it could";
    } catch (const SecureStoreException& e) {
      EXPECT_THAT(e.what(), HasSubstr(c.reason));
      EXPECT_THAT(e.what(), Not(HasSubstr("secret")));
    }
    c.mend();
    // The check must pass as soon as the cause is gone, so a failure is not remembered. The
    // comparisons below then cover both the refused and the granted check: same text, same stamp,
    // no temporary file.
    store.checkWritable();
    EXPECT_EQ(testing::readText(file()), contents);
    EXPECT_EQ(stampFile(file()), stamp);
    EXPECT_EQ(testing::countTemporaryFiles(folder()), 0);
  }
}

}  // namespace
}  // namespace qor::platform
