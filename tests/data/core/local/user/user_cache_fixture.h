#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "data/core/local/mapper/flag_fields.h"
#include "qor/data/core/local/adapters/dashboard_adapter.h"
#include "qor/data/core/local/adapters/user_role_adapter.h"
#include "qor/data/core/local/user/user_local_data_source_impl.h"
#include "qor/db/qor_sdk_database.h"
#include "qor/platform/in_memory_settings_store.h"

namespace qor::testing {

// Stands in for a disk or SQL failure in the middle of a transaction.
struct InjectedDbFailure : std::runtime_error {
  InjectedDbFailure() : std::runtime_error("injected database failure") {}
};

// Statements that pass every call on to the real `Queries` and count the transactions begun
// here (a write's tries); a subclass overrides the statements and may make one fail.
template <class Queries>
class OverRealQueries : public Queries {
 public:
  explicit OverRealQueries(Queries& real) : real_(real) {}
  int transactions = 0;

 protected:
  void runTransaction(bool noEnclosing, const std::function<void()>& body) override {
    ++transactions;
    real_.transaction(body, noEnclosing);
  }

  Queries& real_;
};

// The permissions statements over the real ones, with an insert that fails on demand.
class FaultyPermissionsQueries final : public OverRealQueries<db::UserPermissionsQueries> {
 public:
  using db::UserPermissionsQueries::getPermissions;
  using OverRealQueries::OverRealQueries;
  std::shared_ptr<db::Query<db::UserPermissionsLocal>> getPermissions() override {
    return real_.getPermissions();
  }
  void insertPermissions(const db::UserPermissionsLocal& row) override {
    if (failInsert) throw InjectedDbFailure();
    real_.insertPermissions(row);
  }
  void deletePermissions() override { real_.deletePermissions(); }
  bool failInsert = false;
};

// The account statements over the real ones, with a delete that fails on demand.
class FaultyAccountQueries final : public OverRealQueries<db::AccountQueries> {
 public:
  using db::AccountQueries::getAccount;
  using OverRealQueries::OverRealQueries;
  std::shared_ptr<db::Query<db::AccountLocal>> getAccount() override { return real_.getAccount(); }
  void insertAccount(const db::AccountLocal& row) override { real_.insertAccount(row); }
  void deleteAll() override {
    if (failDelete) throw InjectedDbFailure();
    real_.deleteAll();
  }
  bool failDelete = false;
};

// A user cache over a database in a fresh temporary folder, the in-memory settings store and
// its own staging area. The permissions and account statements can be made to fail, and count
// their transactions.
class UserCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "qor-cache-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
  }
  void TearDown() override {
    source_.reset();
    database_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  std::filesystem::path databaseFile() const { return root_ / "databases" / "qorsdk.db"; }

  UserLocalDataSourceImpl& source() {
    if (source_) return *source_;
    auto driver =
        std::make_shared<db::SqlDriver>(root_ / "databases", db::QorSdkDatabase::Schema());
    auto adapter = std::make_shared<const db::UserLocal::Adapter>(
        std::make_shared<local::UserRoleAdapter>(), std::make_shared<local::DashboardAdapter>());
    database_ = db::QorSdkDatabase::invoke(driver, adapter);
    auto& d = *database_;
    permissions_ = std::make_shared<FaultyPermissionsQueries>(d.userPermissionsQueries());
    accounts_ = std::make_shared<FaultyAccountQueries>(d.accountQueries());
    source_ = std::make_unique<UserLocalDataSourceImpl>(
        settings_, share(d.userQueries()), accounts_, permissions_, share(d.featuresQueries()),
        UserLocalMapper{}, share(d.appSettingsQueries()), UserPermissionsLocalMapper{},
        FeaturesLocalMapper{}, AppSettingsLocalMapper{}, share(d.subsidiariesQueries()),
        SubscriberLocalMapper{}, AccountLocalMapper{}, staging_, d.busyTurn(), busyRetry_);
    return *source_;
  }
  UserLocalCache& cache() { return source().cache(); }
  db::QorSdkDatabase& db() {
    source();
    return *database_;
  }

  // A query object that keeps the database alive.
  template <class Q>
  std::shared_ptr<Q> share(Q& queries) {
    return std::shared_ptr<Q>(database_, &queries);
  }

  std::filesystem::path root_;
  std::shared_ptr<platform::InMemorySettingsStore> settings_ =
      std::make_shared<platform::InMemorySettingsStore>();
  std::shared_ptr<ChildProfileStaging> staging_ = std::make_shared<ChildProfileStaging>();
  // How long a write waits for another connection's lock; set before the first source().
  db::BusyRetry busyRetry_;
  std::shared_ptr<db::QorSdkDatabase> database_;
  std::shared_ptr<FaultyPermissionsQueries> permissions_;
  std::shared_ptr<FaultyAccountQueries> accounts_;
  std::unique_ptr<UserLocalDataSourceImpl> source_;
};

inline UserData sampleUser(int32_t id, std::string name = "Pat") {
  return UserData{id,        std::move(name),
                  "Pat Doe", "pat@example.com",
                  {3, 1, 3}, {{7, "Main"}, {3, "Ops"}},
                  true,      false,
                  1500.5f,   978,
                  false,     true,
                  true,      42,
                  -1};
}

}  // namespace qor::testing
