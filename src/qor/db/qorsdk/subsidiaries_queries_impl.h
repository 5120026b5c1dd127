/*
 * Gives typed access to the stored subscribers: a select that can be watched, plus writes that
 * change the rows or the current mark.
 */
#pragma once

#include "qor/db/query_registry.h"
#include "qor/db/subsidiaries_queries.h"
#include "qor/db/transacter_impl.h"

namespace qor::db {

// Declared only, as the database header includes this one.
class QorSdkDatabaseImpl;

// Made and owned by QorSdkDatabaseImpl; keeps references to it and its driver.
class SubsidiariesQueriesImpl final : public TransacterImpl, public SubsidiariesQueries {
 public:
  SubsidiariesQueriesImpl(QorSdkDatabaseImpl& database, SqlDriver& driver)
      : TransacterImpl(driver), database_(database) {}

  using SubsidiariesQueries::selectAll;
  std::shared_ptr<Query<SubscriberLocal>> selectAll() override;
  void insert(const SubscriberLocal& row) override;
  void deleteAll() override;
  void setCurrent(bool isCurrent, int32_t id) override;
  void removeOldCurrent(int32_t id) override;

 private:
  [[maybe_unused]] QorSdkDatabaseImpl& database_;
  // Select objects keep its address, so it must stay in place while they are used.
  QueryRegistry selectAll_;
};

}  // namespace qor::db
