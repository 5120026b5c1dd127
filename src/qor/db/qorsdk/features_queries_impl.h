#pragma once

#include "qor/db/features_queries.h"
#include "qor/db/query_registry.h"
#include "qor/db/transacter_impl.h"

namespace qor::db {

class QorSdkDatabaseImpl;

// Made and owned by QorSdkDatabaseImpl; keeps references to it and its driver.
class FeaturesQueriesImpl final : public TransacterImpl, public FeaturesQueries {
 public:
  FeaturesQueriesImpl(QorSdkDatabaseImpl& database, SqlDriver& driver)
      : TransacterImpl(driver), database_(database) {}

  using FeaturesQueries::getFeatures;
  std::shared_ptr<Query<FeaturesLocal>> getFeatures() override;
  void insertFeatures(const FeaturesLocal& row) override;
  void deleteFeatures() override;

 private:
  [[maybe_unused]] QorSdkDatabaseImpl& database_;
  QueryRegistry getFeatures_;
};

}  // namespace qor::db
