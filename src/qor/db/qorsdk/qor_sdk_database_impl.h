/*
 * Joins one driver, one user adapter and six query objects into a single database object. Callers
 * take a query object by reference from an accessor, and its statements run on the shared driver.
 * Those references and the select objects made from them point into this object, so it must
 * outlive them. File checks pass straight to the driver.
 */
#pragma once

#include <memory>

#include "qor/db/qor_sdk_database.h"
#include "qor/db/qorsdk/account_queries_impl.h"
#include "qor/db/qorsdk/app_settings_queries_impl.h"
#include "qor/db/qorsdk/features_queries_impl.h"
#include "qor/db/qorsdk/subsidiaries_queries_impl.h"
#include "qor/db/qorsdk/user_permissions_queries_impl.h"
#include "qor/db/qorsdk/user_queries_impl.h"
#include "qor/db/transacter_impl.h"

namespace qor::db {

class QorSdkDatabaseImpl final : public TransacterImpl, public QorSdkDatabase {
 public:
  // The schema object: version 1, creates the six tables, migrates nothing.
  class Schema final : public SqlSchema {
   public:
    static const Schema& instance();
    // SqlDriver compares this with the file's user_version: 0 leads to create(), 1 is current and
    // 2 throws SchemaVersionFailure. A higher number here needs a migrate() that does the work,
    // since the driver stamps the file right after calling it.
    int64_t version() const override { return 1; }
    void create(SqlDriver& driver) const override;
    void migrate(SqlDriver&, int64_t, int64_t) const override {}
  };

  QorSdkDatabaseImpl(std::shared_ptr<SqlDriver> driver,
                     std::shared_ptr<const UserLocal::Adapter> userLocalAdapter);

  const UserLocal::Adapter& userLocalAdapter() const { return *userLocalAdapter_; }

  AccountQueries& accountQueries() override { return accountQueries_; }
  AppSettingsQueries& appSettingsQueries() override { return appSettingsQueries_; }
  FeaturesQueries& featuresQueries() override { return featuresQueries_; }
  SubsidiariesQueries& subsidiariesQueries() override { return subsidiariesQueries_; }
  UserQueries& userQueries() override { return userQueries_; }
  UserPermissionsQueries& userPermissionsQueries() override { return userPermissionsQueries_; }
  bool fileChanged() noexcept override { return driverOwner_->fileChanged(); }
  void checkFile() noexcept override { driverOwner_->checkFile(); }
  std::shared_ptr<runtime::AsyncMutex> busyTurn() override { return driverOwner_->busyTurn(); }

 private:
  // Declared before the query objects so that it is destroyed after them, as they refer to the
  // driver it owns.
  std::shared_ptr<SqlDriver> driverOwner_;
  std::shared_ptr<const UserLocal::Adapter> userLocalAdapter_;
  AccountQueriesImpl accountQueries_;
  AppSettingsQueriesImpl appSettingsQueries_;
  FeaturesQueriesImpl featuresQueries_;
  SubsidiariesQueriesImpl subsidiariesQueries_;
  UserQueriesImpl userQueries_;
  UserPermissionsQueriesImpl userPermissionsQueries_;
};

}  // namespace qor::db
