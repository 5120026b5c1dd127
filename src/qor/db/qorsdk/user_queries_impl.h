/*
 * Gives typed access to the stored user: two selects that can be watched, and two writes that
 * affect both.
 */
#pragma once

#include "qor/db/query_registry.h"
#include "qor/db/transacter_impl.h"
#include "qor/db/user_queries.h"

namespace qor::db {

// Declared only, as the database header includes this one.
class QorSdkDatabaseImpl;

// Made and owned by QorSdkDatabaseImpl; keeps references to it and its driver.
class UserQueriesImpl final : public TransacterImpl, public UserQueries {
 public:
  UserQueriesImpl(QorSdkDatabaseImpl& database, SqlDriver& driver)
      : TransacterImpl(driver), database_(database) {}

  using UserQueries::getUser;
  std::shared_ptr<Query<UserLocal>> getUser() override;
  std::shared_ptr<Query<int32_t>> getUserId() override;
  void insertUser(const UserLocal& row) override;
  void deleteUser() override;

 private:
  // Source of the column adapters for getUser() and insertUser().
  [[maybe_unused]] QorSdkDatabaseImpl& database_;
  QueryRegistry getUser_;
  QueryRegistry getUserId_;
};

}  // namespace qor::db
