/*
 * Gives typed access to the stored app settings: one select that can be watched and two writes,
 * run on the driver that the database object passes in.
 */
#pragma once

#include "qor/db/app_settings_queries.h"
#include "qor/db/query_registry.h"
#include "qor/db/transacter_impl.h"

namespace qor::db {

// Declared only, since the database header includes this one and holds the class by value.
class QorSdkDatabaseImpl;

// Made and owned by QorSdkDatabaseImpl; keeps references to it and its driver.
class AppSettingsQueriesImpl final : public TransacterImpl, public AppSettingsQueries {
 public:
  AppSettingsQueriesImpl(QorSdkDatabaseImpl& database, SqlDriver& driver)
      : TransacterImpl(driver), database_(database) {}

  using AppSettingsQueries::getAppSettings;
  std::shared_ptr<Query<AppSettingsLocal>> getAppSettings() override;
  void insertAppSettings(const AppSettingsLocal& row) override;
  void deleteAppSettings() override;

 private:
  [[maybe_unused]] QorSdkDatabaseImpl& database_;
  QueryRegistry getAppSettings_;
};

}  // namespace qor::db
