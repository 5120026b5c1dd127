/*
 * Reads, replaces and clears the settings rows. The select carries the registry getAppSettings_,
 * and each write hands the same registry to notifyQueries once its statement has run, which is how
 * a change reaches watched selects.
 */
#include "qor/db/qorsdk/app_settings_queries_impl.h"

#include <string_view>

#include "qor/db/statement_ids.h"

namespace qor::db {
namespace {

constexpr std::string_view kGetAppSettings = "SELECT * FROM AppSettingsLocal";
// VALUES names no columns, so the bind order must follow the table's; a row with a new id is added
// beside the others.
constexpr std::string_view kInsertAppSettings =
    "INSERT OR REPLACE INTO AppSettingsLocal VALUES (?, ?)";
constexpr std::string_view kDeleteAppSettings = "DELETE FROM AppSettingsLocal";

}  // namespace

std::shared_ptr<Query<AppSettingsLocal>> AppSettingsQueriesImpl::getAppSettings() {
  return Query<AppSettingsLocal>::create(
      {id(StatementId::kGetAppSettings), &getAppSettings_, &driver_, "AppSettings",
       "getAppSettings", kGetAppSettings},
      [](const SqlCursor& c) {
        return AppSettingsLocal{c.int32(0), c.boolean(1)};
      });
}

void AppSettingsQueriesImpl::insertAppSettings(const AppSettingsLocal& row) {
  driver_.execute(id(StatementId::kInsertAppSettings), kInsertAppSettings, 2, [&](SqlBinder& b) {
    b.bindInt32(1, row.id);
    b.bindBool(2, row.isAssetFirstWorkOrderCreation);
  });
  notifyQueries(id(StatementId::kInsertAppSettings),
                [this] { return std::vector<const QueryRegistry*>{&getAppSettings_}; });
}

void AppSettingsQueriesImpl::deleteAppSettings() {
  driver_.execute(id(StatementId::kDeleteAppSettings), kDeleteAppSettings, 0);
  // Reached even when the table was already empty, since the number of deleted rows is not looked
  // at.
  notifyQueries(id(StatementId::kDeleteAppSettings),
                [this] { return std::vector<const QueryRegistry*>{&getAppSettings_}; });
}

}  // namespace qor::db
