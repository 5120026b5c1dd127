/*
 * Checks the paths derived from HOME, and the form and freshness of randomUuidV4. HOME belongs to
 * the whole process, so each container test sets or clears it before calling fromHome().
 */
#include "qor/platform/app_container.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "qor/platform/uuid.h"

namespace qor::platform {
namespace {

TEST(AppContainer, LaysOutTheSandboxUnderHome) {
  ::setenv("HOME", "/tmp/qor-home", 1);
  const auto container = AppContainer::fromHome();
  EXPECT_EQ(container.home, "/tmp/qor-home");
  EXPECT_EQ(container.databasesDir(), "/tmp/qor-home/Library/Application Support/databases");
  EXPECT_EQ(container.preferencesDir(), "/tmp/qor-home/Library/Preferences");
  EXPECT_EQ(container.keychainsDir(), "/tmp/qor-home/Library/Keychains");
  // Comparing parent folders leaves the file names themselves unpinned.
  EXPECT_EQ(container.settingsFile().parent_path(), container.preferencesDir());
  EXPECT_EQ(container.secureStoreFile().parent_path(), container.keychainsDir());
}

TEST(AppContainer, FallsBackToTheAccountHomeWithoutHome) {
  ::unsetenv("HOME");
  // The fallback depends on the account running the test, so no exact path can be expected.
  EXPECT_FALSE(AppContainer::fromHome().home.empty());
}

TEST(RandomUuidV4, IsLowerCaseCanonicalVersion4AndFresh) {
  std::set<std::string> seen;
  for (int n = 0; n < 100; ++n) {
    const auto id = randomUuidV4();
    EXPECT_THAT(id, ::testing::MatchesRegex(
                        "[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"));
    seen.insert(id);
  }
  // A set drops duplicates, so one repeated id would leave 99 here.
  EXPECT_EQ(seen.size(), 100u);
}

}  // namespace
}  // namespace qor::platform
