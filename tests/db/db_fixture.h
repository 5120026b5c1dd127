/*
 * Gives database tests a temporary folder of their own, a database opened in it on demand, a
 * listener that counts its calls and a filled user row. `db()` reuses the open database or opens
 * one, while `open()` drops the fixture's hold on the earlier one first, so references taken from
 * that one must not be used afterwards.
 */
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "qor/data/core/local/adapters/dashboard_adapter.h"
#include "qor/data/core/local/adapters/user_role_adapter.h"
#include "qor/db/qor_sdk_database.h"
#include "qor/db/query_listener.h"

namespace qor::db::testing {

// A database over a fresh temporary folder, removed afterwards.
class DbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "qor-db-XXXXXX").string();
    // `mkdtemp` writes the real name over the X's in `pattern`, which is why the string must be
    // writable and is read only afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    folder_ = root_ / "databases";
  }
  void TearDown() override {
    database_.reset();
    std::error_code ignored;
    // With an error code passed in, a failed removal does not throw out of the teardown.
    std::filesystem::remove_all(root_, ignored);
  }

  std::filesystem::path file() const { return folder_ / "qorsdk.db"; }

  QorSdkDatabase& open(std::string fileName = std::string(SqlDriver::kDefaultFileName)) {
    database_.reset();
    auto driver = std::make_shared<SqlDriver>(folder_, QorSdkDatabase::Schema(), fileName);
    auto adapter = std::make_shared<const UserLocal::Adapter>(
        std::make_shared<local::UserRoleAdapter>(), std::make_shared<local::DashboardAdapter>());
    database_ = QorSdkDatabase::invoke(driver, adapter);
    return *database_;
  }

  QorSdkDatabase& db() { return database_ ? *database_ : open(); }

  std::filesystem::path root_;
  std::filesystem::path folder_;
  std::shared_ptr<QorSdkDatabase> database_;
};

class CountingListener : public QueryListener {
 public:
  void queryResultsChanged() override { ++count; }
  int count = 0;
};

// Only the id varies. Roles 3, 1, 2 and dashboards 7, 3 are out of ascending order, so a read that
// sorted them would show.
inline UserLocal sampleUser(int32_t id) {
  return UserLocal{id,   "name", "Full Name", "a@b.c", {3, 1, 2}, {{7, "Main"}, {3, "Ops"}},
                   true, false,  0.1f,        978,     false,     true,
                   true, 42,     -1};
}

}  // namespace qor::db::testing
