#pragma once

#include <memory>

#include "qor/db/account_queries.h"
#include "qor/db/app_settings_queries.h"
#include "qor/db/features_queries.h"
#include "qor/db/sql_driver.h"
#include "qor/db/sql_schema.h"
#include "qor/db/subsidiaries_queries.h"
#include "qor/db/transacter.h"
#include "qor/db/user_local.h"
#include "qor/db/user_permissions_queries.h"
#include "qor/db/user_queries.h"

namespace qor::db {

// The SDK's cache database: six tables, one query object each. Created once at
// start-up and kept for the life of the process; it owns its query objects and
// keeps the driver alive. Creating it touches no file.
//
// Threads: statements and transactions run synchronously on the calling
// thread (the main thread, and the background worker for selects); see
// SqlDriver for how a worker read is kept from uncommitted rows.
class QorSdkDatabase : public virtual Transacter {
 public:
  virtual AccountQueries& accountQueries() = 0;
  virtual AppSettingsQueries& appSettingsQueries() = 0;
  virtual FeaturesQueries& featuresQueries() = 0;
  virtual SubsidiariesQueries& subsidiariesQueries() = 0;
  virtual UserQueries& userQueries() = 0;
  virtual UserPermissionsQueries& userPermissionsQueries() = 0;

  // Whether the connection's file is no longer the one at the path (SqlDriver::fileChanged), and
  // closing the connection then, so the next statement opens the file at the path anew
  // (SqlDriver::checkFile). Each costs a stat; the SDK asks once per account operation. A host's
  // own database may answer false and do nothing. Never throw.
  virtual bool fileChanged() noexcept { return false; }
  virtual void checkFile() noexcept {}

  // The turn of the connection's writes that wait for another connection's lock
  // (SqlDriver::busyTurn), for every user of the connection to share. Null when the database
  // has none (a host's database object): its user then keeps a turn of its own.
  virtual std::shared_ptr<runtime::AsyncMutex> busyTurn() { return nullptr; }

  // The schema the driver must be created with (version 1, six tables).
  static const SqlSchema& Schema();

  static std::shared_ptr<QorSdkDatabase> invoke(
      std::shared_ptr<SqlDriver> driver,
      std::shared_ptr<const UserLocal::Adapter> userLocalAdapter);
};

}  // namespace qor::db
