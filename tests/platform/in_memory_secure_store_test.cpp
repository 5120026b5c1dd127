/*
 * Runs the in-memory secure store through a set number of injected write failures, then through a
 * mixed batch, and compares what it holds after each stage.
 */
#include "qor/platform/in_memory_secure_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qor::platform {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

// A check before a change fails while a failure is due, and uses none up.
TEST(InMemorySecureStore, FailNextWritesFailsThatManyChangesAndTheChecksBeforeThem) {
  InMemorySecureStore store;
  store.write("accessToken", "a");
  store.failNextWrites(2);
  EXPECT_THROW(store.checkWritable(), SecureStoreException);
  // A batch uses up one failure whatever its size: of the two armed, this takes the first and the
  // remove below the second.
  EXPECT_THROW(store.writeBatch({{"accessToken", "b"}, {"refreshToken", "r"}}),
               SecureStoreException);
  EXPECT_THROW(store.remove("accessToken"), SecureStoreException);
  EXPECT_THAT(store.snapshot(), ElementsAre(Pair("accessToken", "a")));
  EXPECT_NO_THROW(store.checkWritable());

  // In a batch, nullopt removes the key, while an empty string is stored as a value.
  store.writeBatch({{"accessToken", std::nullopt}, {"refreshToken", ""}});
  EXPECT_EQ(store.read("accessToken"), std::nullopt);
  EXPECT_EQ(store.read("refreshToken"), std::optional<std::string>(""));
}

}  // namespace
}  // namespace qor::platform
