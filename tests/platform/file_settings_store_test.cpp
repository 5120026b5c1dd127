/*
 * Exercises the file-backed settings store on a real file: typed values, edits made by hand,
 * failed writes, skipped changes, changes of several keys at once and files that cannot be read.
 * Getters take a default, so a test often passes one that differs from the expected value;
 * otherwise a missing key would pass for a stored one. A stamp of the file taken before and after
 * a call tells whether the file was replaced, and a second store on the same path shows what was
 * really saved.
 */
#include "qor/platform/file_settings_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/fault_write.h"
#include "platform/file_modes_enforced.h"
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
    // The largest int64, 2^63 - 1, has no exact double, so a detour through floating point would
    // bring it back altered.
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
  // The stored flag is text, not a boolean. A store that converted "true" would answer true to
  // both calls; the second, with false as its default, shows that the default is what comes back.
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
  // A removal is a write of the file as well, so it fails the same way and the key stays.
  EXPECT_THROW(store.remove("hvAuthorizedUrl"), SettingsStoreException);
  EXPECT_EQ(testing::readText(file()), before);
  EXPECT_EQ(testing::countTemporaryFiles(folder()), 0);
  EXPECT_EQ(store.getString("hvAuthorizedUrl", ""), "https://a/");

  *fault.armed = false;
  store.putString("hvAuthorizedUrl", "https://b/");
  EXPECT_EQ(FileSettingsStore(file()).getString("hvAuthorizedUrl", ""), "https://b/");
}

// A change is skipped only when the stored value already reads back, and is written, as the
// new one: a number of another kind, or of another sign past the int64 range, is no match.
TEST_F(FileSettingsStoreTest, ChangeIsSkippedOnlyForTheSameTypeAndValue) {
  // writes says whether the change must replace the file. readsBack uses a default that would make
  // it false if the key were missing, so a lost value cannot pass.
  struct Case {
    std::string name;
    std::function<void(FileSettingsStore&)> change;
    bool writes;
    std::function<bool(const FileSettingsStore&)> readsBack;
  };
  // The near misses are values that a loose comparison would call equal: 1.0 and 1 are the same
  // number, -1 and 2^64 - 1 have the same 64 bits, and true converts to 1. Skipping such a change
  // would leave a value that the getter of the new type does not accept.
  const Case cases[] = {
      {"same integer", [](auto& s) { s.putInt("count", 5); }, false,
       [](const auto& s) { return s.getInt("count", 0) == 5; }},
      {"same text", [](auto& s) { s.putString("text", "5"); }, false,
       [](const auto& s) { return s.getString("text", "") == "5"; }},
      {"same boolean", [](auto& s) { s.putBool("on", true); }, false,
       [](const auto& s) { return s.getBool("on", false); }},
      {"other boolean", [](auto& s) { s.putBool("on", false); }, true,
       [](const auto& s) { return !s.getBool("on", true); }},
      {"integer over a real", [](auto& s) { s.putInt("real", 1); }, true,
       [](const auto& s) { return s.getInt("real", 0) == 1; }},
      {"-1 over 2^64 - 1", [](auto& s) { s.putInt("big", -1); }, true,
       [](const auto& s) { return s.getInt("big", 0) == -1; }},
      {"boolean over 1", [](auto& s) { s.putBool("one", true); }, true,
       [](const auto& s) { return s.getBool("one", false); }},
      {"integer over its text", [](auto& s) { s.putInt("text", 5); }, true,
       [](const auto& s) { return s.getInt("text", 0) == 5; }},
  };
  std::filesystem::create_directories(folder());
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    // Written anew for each case, since an earlier one may have changed it. The stamp is taken
    // after this and before the store is opened, so a difference can come only from the store.
    testing::writeText(file(), R"({"count": 5, "text": "5", "on": true, "real": 1.0,
                                   "big": 18446744073709551615, "one": 1})");
    const FileStamp before = stampFile(file());
    FileSettingsStore store(file());
    test.change(store);
    EXPECT_EQ(stampFile(file()) != before, test.writes);
    EXPECT_TRUE(test.readsBack(FileSettingsStore(file())));
  }
}

TEST_F(FileSettingsStoreTest, TwoStoresOnOneFileSeeEachOthersChanges) {
  FileSettingsStore first(file());
  FileSettingsStore second(file());
  first.putString("hvAuthorizedUrl", "https://a/");
  EXPECT_EQ(second.getString("hvAuthorizedUrl", ""), "https://a/");
  second.putString("uniqueId", "id");
  // The first object has to build on the file with uniqueId in it; written from its older view,
  // this change would drop the second one's value.
  first.putBool("isAuthorized", true);

  FileSettingsStore reopened(file());
  EXPECT_EQ(reopened.getString("hvAuthorizedUrl", ""), "https://a/");
  EXPECT_EQ(reopened.getString("uniqueId", ""), "id");
  EXPECT_TRUE(reopened.getBool("isAuthorized", false));
}

// Several keys change in one replacement of the file: all of them, or none when the write fails;
// none when every key already holds its value. A failure names the keys, never a value.
TEST_F(FileSettingsStoreTest, ChangeAllReplacesTheFileOnceWithEveryKeyOrNone) {
  FaultyWrite fault;
  auto writes = std::make_shared<int>(0);
  // Counts the calls before passing them on to the faulty write. The counter is shared, so copies
  // of the function add to the same number the test reads.
  WriteFn counted = [writes, inner = fault.fn()](int fd, const void* data, std::size_t size) {
    ++*writes;
    return inner(fd, data, size);
  };
  FileSettingsStore store(file(), counted);
  store.changeAll({{"isAuthorized", false}, {"isAccountIncomplete", true}, {"kept", "x"}});
  const std::string before = testing::readText(file());
  const std::vector<SettingsStore::Change> signIn = {{"isAuthorized", true},
                                                     {"isAccountIncomplete", std::nullopt}};

  *fault.armed = true;
  try {
    store.changeAll(signIn);
    ADD_FAILURE() << "the failed write was reported as done";
  } catch (const SettingsStoreException& e) {
    // The keys are named in the order of the batch, the removed one included. The new value of
    // isAuthorized, true, must not appear.
    EXPECT_THAT(e.what(), ::testing::HasSubstr(R"("isAuthorized", "isAccountIncomplete")"));
    EXPECT_THAT(e.what(), ::testing::Not(::testing::HasSubstr("true")));
  }
  EXPECT_EQ(testing::readText(file()), before);
  EXPECT_TRUE(store.getBool("isAccountIncomplete", false));
  EXPECT_FALSE(store.getBool("isAuthorized", true));

  *fault.armed = false;
  *writes = 0;
  store.changeAll(signIn);
  // Changing the two keys one after the other would take at least two writes.
  EXPECT_EQ(*writes, 1);
  FileSettingsStore other(file());
  EXPECT_TRUE(other.getBool("isAuthorized", false));
  EXPECT_FALSE(other.contains("isAccountIncomplete"));
  EXPECT_EQ(other.getString("kept", ""), "x");

  const FileStamp signedIn = stampFile(file());
  store.changeAll(signIn);
  EXPECT_EQ(stampFile(file()), signedIn);
}

// A settings file that exists but cannot be read is never taken for an empty one, in which a
// signed-in user would read as signed out: an object that read it before answers those values,
// one that never did fails, naming the file; no change writes over what could not be read. A
// missing file is still an empty one.
TEST_F(FileSettingsStoreTest, AFileThatCannotBeReadIsNeverTakenForAnEmptyOne) {
  FileSettingsStore running(file());
  running.changeAll({{"isAuthorized", true}, {"hvAuthorizedUrl", "https://a/"}});
  // Makes sure this object has read the file while it could; the reads below depend on those
  // values being kept.
  ASSERT_TRUE(running.getBool("isAuthorized", false));
  // Replaced from outside by a version nobody can read (another process, a restore).
  writeFileAtomically(file(), R"({"isAuthorized": false, "secret": "s3cr3t"})", 0000,
                      Durability::kProcess);
  const std::string unreadable = testing::readText(file());
  {
    testing::FileModesEnforced enforced;
    // The file now says false, so true can only be the value read earlier.
    EXPECT_TRUE(running.getBool("isAuthorized", false));
    EXPECT_EQ(running.getString("hvAuthorizedUrl", ""), "https://a/");

    FileSettingsStore restarted(file());
    // Two entries ignore the store passed in and use the running one: its kept values are good
    // enough for a read, but not as the base of a change, nor for the check of the file itself.
    const std::vector<std::pair<const char*, std::function<void(FileSettingsStore&)>>> calls = {
        {"read", [](auto& s) { s.getBool("isAuthorized", false); }},
        {"change", [](auto& s) { s.putString("uniqueId", "id"); }},
        {"change of a store that read it", [&](auto&) { running.remove("isAuthorized"); }},
        {"check", [](auto& s) { s.checkReadable(); }},
        {"check of a store that read it", [&](auto&) { running.checkReadable(); }},
    };
    for (const auto& [name, call] : calls) {
      SCOPED_TRACE(name);
      try {
        // The same restarted object takes the calls in turn, so a failed read must not count as
        // having read the file when the change comes next.
        call(restarted);
        ADD_FAILURE() << "an unreadable file was taken for a readable one";
      } catch (const SettingsUnreadableException& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr(file().string()));
        EXPECT_THAT(e.what(), ::testing::Not(::testing::HasSubstr("s3cr3t")));
      }
    }
  }
  ASSERT_EQ(::chmod(file().c_str(), 0600), 0);
  EXPECT_EQ(testing::readText(file()), unreadable) << "written over";
  EXPECT_NO_THROW(running.checkReadable());
  // With the mode restored the running object leaves its kept values and reads the file again: the
  // answer is false although it held true and the default is true.
  EXPECT_FALSE(running.getBool("isAuthorized", true));
  EXPECT_FALSE(FileSettingsStore(file()).getBool("isAuthorized", true));

  std::filesystem::remove(file());
  EXPECT_TRUE(FileSettingsStore(file()).getBool("isAuthorized", true)) << "missing: the default";
  EXPECT_NO_THROW(FileSettingsStore(file()).checkReadable());
}

}  // namespace
}  // namespace qor::platform
