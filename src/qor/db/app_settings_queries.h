#pragma once

#include <memory>
#include <utility>

#include "qor/db/app_settings_local.h"
#include "qor/db/query.h"
#include "qor/db/transacter.h"

namespace qor::db {

// The statements of table AppSettingsLocal.
// Selects run when the caller runs the returned select object; writes run at
// once on the calling thread and then tell the watched selects of this table
// (after the outermost commit when inside a transaction). Failures: those of
// the driver; a failed write tells nobody.
class AppSettingsQueries : public virtual Transacter {
 public:
  // "SELECT * FROM AppSettingsLocal"
  virtual std::shared_ptr<Query<AppSettingsLocal>> getAppSettings() = 0;
  // The same select, each row's columns passed to `mapper` in column order.
  template <class F>
  auto getAppSettings(F mapper) {
    return getAppSettings()->map([mapper = std::move(mapper)](const AppSettingsLocal& row) {
      return applyFields(mapper, row);
    });
  }
  // Insert or replace by id; tells getAppSettings.
  virtual void insertAppSettings(const AppSettingsLocal& row) = 0;
  // Deletes every row ("delete" is a keyword); tells getAppSettings.
  virtual void deleteAppSettings() = 0;
};

}  // namespace qor::db
