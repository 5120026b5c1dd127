#include "qor/platform/file_settings_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "platform/fault_write.h"
#include "platform/temp_dir.h"

namespace qor::platform {
namespace {

using testing::FaultyWrite;
using testing::TempDir;

class FileSettingsStoreTest : public ::testing::Test {
 protected:
  std::filesystem::path folder() const { return dir_.path() / "Library" / "Preferences"; }
  std::filesystem::path file() const { return folder() / "settings.json"; }

  TempDir dir_;
};

TEST_F(FileSettingsStoreTest, ValuesSurviveReopenInAPrivateFile) {
  {
    FileSettingsStore store(file());
    store.putString("uniqueId", "id-1");
    store.putBool("isAuthorized", true);
    store.putInt("max", std::numeric_limits<int64_t>::max());
    store.putInt("gone", 1);
    store.remove("gone");
  }
  FileSettingsStore reopened(file());
  EXPECT_EQ(reopened.getString("uniqueId", ""), "id-1");
  EXPECT_TRUE(reopened.getBool("isAuthorized", false));
  EXPECT_EQ(reopened.getInt("max", 0), std::numeric_limits<int64_t>::max());
  EXPECT_FALSE(reopened.contains("gone"));
  EXPECT_EQ(testing::modeOf(file()), 0600u);
  EXPECT_EQ(testing::modeOf(folder()), 0700u);
}

TEST_F(FileSettingsStoreTest, HandEditedValuesFollowTheTypePolicy) {
  std::filesystem::create_directories(folder());
  testing::writeText(file(), R"({"big": 18446744073709551615, "real": 1.5, "flag": "true"})");
  FileSettingsStore store(file());
  EXPECT_EQ(store.getInt("big", -1), -1);
  EXPECT_EQ(store.getInt("real", -1), -1);
  EXPECT_TRUE(store.getBool("flag", true));
  EXPECT_FALSE(store.getBool("flag", false));
}

TEST_F(FileSettingsStoreTest, FailedWriteChangesNothing) {
  FaultyWrite fault;
  FileSettingsStore store(file(), fault.fn());
  store.putString("hvAuthorizedUrl", "https://a/");
  const std::string before = testing::readText(file());

  *fault.armed = true;
  EXPECT_THROW(store.putString("hvAuthorizedUrl", "https://b/"), SettingsStoreException);
  EXPECT_THROW(store.remove("hvAuthorizedUrl"), SettingsStoreException);
  EXPECT_EQ(testing::readText(file()), before);
  EXPECT_EQ(testing::countTemporaryFiles(folder()), 0);
  EXPECT_EQ(store.getString("hvAuthorizedUrl", ""), "https://a/");

  *fault.armed = false;
  store.putString("hvAuthorizedUrl", "https://b/");
  EXPECT_EQ(FileSettingsStore(file()).getString("hvAuthorizedUrl", ""), "https://b/");
}

TEST_F(FileSettingsStoreTest, TwoStoresOnOneFileSeeEachOthersChanges) {
  FileSettingsStore first(file());
  FileSettingsStore second(file());
  first.putString("hvAuthorizedUrl", "https://a/");
  EXPECT_EQ(second.getString("hvAuthorizedUrl", ""), "https://a/");
  second.putString("uniqueId", "id");
  first.putBool("isAuthorized", true);

  FileSettingsStore reopened(file());
  EXPECT_EQ(reopened.getString("hvAuthorizedUrl", ""), "https://a/");
  EXPECT_EQ(reopened.getString("uniqueId", ""), "id");
  EXPECT_TRUE(reopened.getBool("isAuthorized", false));
}

}  // namespace
}  // namespace qor::platform
