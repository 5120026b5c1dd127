// The type policy both settings stores share.
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "platform/temp_dir.h"
#include "qor/platform/file_settings_store.h"
#include "qor/platform/in_memory_settings_store.h"

namespace qor::platform {
namespace {

// A factory is what the typed suite varies: make() returns an empty store of one kind, and the
// tests see only the shared interface.
struct InMemoryFactory {
  std::unique_ptr<SettingsStore> make() { return std::make_unique<InMemorySettingsStore>(); }
};

struct FileFactory {
  testing::TempDir dir;
  std::unique_ptr<SettingsStore> make() {
    // The "Preferences" folder does not exist yet, so the first put starts from a missing folder
    // as well as a missing file.
    return std::make_unique<FileSettingsStore>(dir.path() / "Preferences" / "settings.json");
  }
};

template <class Factory>
class SettingsStoreTest : public ::testing::Test {
 protected:
  // Must stay declared before store_: the factory has to exist when make() runs, and as members
  // are destroyed in reverse order, its temporary folder outlives the store that uses it.
  Factory factory_;
  std::unique_ptr<SettingsStore> store_ = factory_.make();
};

using Stores = ::testing::Types<InMemoryFactory, FileFactory>;
TYPED_TEST_SUITE(SettingsStoreTest, Stores);

TYPED_TEST(SettingsStoreTest, MissingKeysReadAsTheDefault) {
  auto& store = *this->store_;
  EXPECT_EQ(store.getString("hvAuthorizedUrl", "dflt"), "dflt");
  EXPECT_TRUE(store.getBool("isAuthorized", true));
  EXPECT_FALSE(store.getBool("isAuthorized", false));
  EXPECT_EQ(store.getInt("count", -7), -7);
  EXPECT_EQ(store.findString("hvAuthorizedUrl"), std::nullopt);
  EXPECT_FALSE(store.contains("hvAuthorizedUrl"));
}

TYPED_TEST(SettingsStoreTest, EachTypeReadsBackOnlyAsItself) {
  auto& store = *this->store_;
  store.putString("text", " http://x/ ");
  store.putString("empty", "");
  store.putBool("flag", false);
  // The lowest 64-bit value would not survive a pass through a 32-bit integer.
  store.putInt("number", std::numeric_limits<int64_t>::min());

  EXPECT_EQ(store.getString("text", "d"), " http://x/ ");
  EXPECT_EQ(store.findString("empty"), std::optional<std::string>(""));
  // The default is the opposite of the stored value, so a lookup that missed would show.
  EXPECT_FALSE(store.getBool("flag", true));
  EXPECT_EQ(store.getInt("number", 0), std::numeric_limits<int64_t>::min());

  // A value of another type reads as the default; nothing is converted.
  EXPECT_EQ(store.getString("flag", "d"), "d");
  EXPECT_EQ(store.getString("number", "d"), "d");
  EXPECT_EQ(store.findString("number"), std::nullopt);
  EXPECT_TRUE(store.getBool("text", true));
  EXPECT_TRUE(store.getBool("number", true));
  EXPECT_EQ(store.getInt("text", 5), 5);
  EXPECT_EQ(store.getInt("flag", 5), 5);
  // contains() looks at the key alone, whatever the type of its value.
  for (const char* key : {"text", "empty", "flag", "number"}) EXPECT_TRUE(store.contains(key));
}

TYPED_TEST(SettingsStoreTest, PutReplacesAcrossTypesAndRemoveForgets) {
  auto& store = *this->store_;
  store.putBool("key", true);
  store.putString("key", "now text");
  EXPECT_EQ(store.getString("key", ""), "now text");
  // The replaced value was true and the default is false, so a bool left beside the new text would
  // show here.
  EXPECT_TRUE(store.getBool("key", false) == false);

  store.remove("key");
  // Removing a key that was never stored is allowed and does not throw.
  store.remove("missing");
  EXPECT_FALSE(store.contains("key"));
  EXPECT_EQ(store.getString("key", "gone"), "gone");
}

}  // namespace
}  // namespace qor::platform
