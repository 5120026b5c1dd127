/*
 * Gives typed access to the stored permission flags: one select that can be watched and two
 * writes, run on the driver that the database object passes in.
 */
#pragma once

#include "qor/db/query_registry.h"
#include "qor/db/transacter_impl.h"
#include "qor/db/user_permissions_queries.h"

namespace qor::db {

// Declared only; including the database header here would be circular.
class QorSdkDatabaseImpl;

// Made and owned by QorSdkDatabaseImpl; keeps references to it and its driver.
class UserPermissionsQueriesImpl final : public TransacterImpl, public UserPermissionsQueries {
 public:
  UserPermissionsQueriesImpl(QorSdkDatabaseImpl& database, SqlDriver& driver)
      : TransacterImpl(driver), database_(database) {}

  using UserPermissionsQueries::getPermissions;
  std::shared_ptr<Query<UserPermissionsLocal>> getPermissions() override;
  void insertPermissions(const UserPermissionsLocal& row) override;
  void deletePermissions() override;

 private:
  [[maybe_unused]] QorSdkDatabaseImpl& database_;
  QueryRegistry getPermissions_;
};

}  // namespace qor::db
