/*
 * Checks how a device id is saved, read back and moved between two stores. Each data source made
 * by fresh() works on the fixture's same pair of in-memory stores, so a later instance can only
 * learn an id from them. Saving writes to the secure store, and reading an id that exists only in
 * the settings store moves it across. The calls are coroutines, run to their result by runOn() on
 * the fixture's queue.
 */
#include "qor/data/core/local/device/device_local_data_source_impl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "qor/platform/in_memory_secure_store.h"
#include "qor/platform/in_memory_settings_store.h"
#include "runtime/runtime_test_support.h"

namespace qor {
namespace {

using runtime::MainQueue;
using runtime::testing::runOn;

class DeviceIdTest : public ::testing::Test {
 protected:
  DeviceLocalDataSourceImpl fresh() { return DeviceLocalDataSourceImpl(settings_, secure_); }

  MainQueue main_;
  std::shared_ptr<platform::InMemorySettingsStore> settings_ =
      std::make_shared<platform::InMemorySettingsStore>();
  std::shared_ptr<platform::InMemorySecureStore> secure_ =
      std::make_shared<platform::InMemorySecureStore>();
};

TEST_F(DeviceIdTest, SavedIdIsReadByEveryLaterInstanceFromTheSecureStore) {
  auto first = fresh();
  // With nothing saved, the answer is an empty text, not a failure.
  EXPECT_EQ(runOn(main_, first.getUniqueId()), "");
  runOn(main_, first.saveUniqueId("0b6a-id"));
  auto later = fresh();
  EXPECT_EQ(runOn(main_, later.getUniqueId()), "0b6a-id");
  EXPECT_EQ(secure_->snapshot().at(KEY_UNIQUE_ID), "0b6a-id");
  EXPECT_FALSE(settings_->contains(KEY_UNIQUE_ID));

  // An empty id reads back empty, so a new one gets generated.
  runOn(main_, later.saveUniqueId(""));
  EXPECT_EQ(runOn(main_, fresh().getUniqueId()), "");
}

TEST_F(DeviceIdTest, LegacyIdIsMovedOutOfTheSettingsStore) {
  // Plants the id under the same key in the old location, with the secure store still empty. The
  // read that follows both returns the id and performs the move.
  settings_->putString(KEY_UNIQUE_ID, "legacy-id");
  auto store = fresh();
  EXPECT_EQ(runOn(main_, store.getUniqueId()), "legacy-id");
  EXPECT_FALSE(settings_->contains(KEY_UNIQUE_ID));
  EXPECT_EQ(secure_->snapshot().at(KEY_UNIQUE_ID), "legacy-id");
}

TEST_F(DeviceIdTest, FailedSaveFailsAndKeepsTheEarlierId) {
  auto store = fresh();
  runOn(main_, store.saveUniqueId("first"));
  // Set after the first save, so the single failing write is the one for "second".
  secure_->failNextWrites(1);
  EXPECT_THROW(runOn(main_, store.saveUniqueId("second")), platform::SecureStoreException);
  // The failed save must leave neither an empty nor a half-replaced id behind.
  EXPECT_EQ(runOn(main_, store.getUniqueId()), "first");
}

}  // namespace
}  // namespace qor
