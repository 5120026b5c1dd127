#include "qor/platform/file_secure_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/fault_write.h"
#include "platform/temp_dir.h"

namespace qor::platform {
namespace {

using testing::FaultyWrite;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::Optional;
using testing::TempDir;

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
    EXPECT_THAT(e.what(), Not(HasSubstr("new-secret-token")));
    EXPECT_THAT(e.what(), Not(HasSubstr("old-token")));
  }
  EXPECT_THROW(store.remove("tokenType"), SecureStoreException);

  EXPECT_EQ(testing::readText(file()), before);
  EXPECT_EQ(testing::countTemporaryFiles(folder()), 0) << "temporary file left behind";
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

  const std::vector<SecureStoreChange> batch = {
      {"accessToken", "a2"}, {"refreshToken", std::nullopt}, {"localTokenType", "jwt"}};
  *fault.armed = true;
  EXPECT_THROW(store.writeBatch(batch), SecureStoreException);
  const FileSecureStore reopened(file());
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
  EXPECT_THROW(store.read("accessToken"), SecureStoreException);
}

}  // namespace
}  // namespace qor::platform
