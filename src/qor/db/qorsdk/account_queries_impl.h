#pragma once

#include "qor/db/account_queries.h"
#include "qor/db/query_registry.h"
#include "qor/db/transacter_impl.h"

namespace qor::db {

class QorSdkDatabaseImpl;

// Made and owned by QorSdkDatabaseImpl; keeps references to it and its driver.
class AccountQueriesImpl final : public TransacterImpl, public AccountQueries {
 public:
  AccountQueriesImpl(QorSdkDatabaseImpl& database, SqlDriver& driver)
      : TransacterImpl(driver), database_(database) {}

  using AccountQueries::getAccount;
  std::shared_ptr<Query<AccountLocal>> getAccount() override;
  void insertAccount(const AccountLocal& row) override;
  void deleteAll() override;

 private:
  [[maybe_unused]] QorSdkDatabaseImpl& database_;
  QueryRegistry getAccount_;
};

}  // namespace qor::db
