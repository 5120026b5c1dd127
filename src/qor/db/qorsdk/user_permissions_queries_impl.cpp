/*
 * Reads, adds and clears rows of 13 permission flags in UserPermissionsLocal. Values travel by
 * position only, through the row's field table. A write reports getPermissions_ after its
 * statement has run, so a failed one reports nothing.
 */
#include "qor/db/qorsdk/user_permissions_queries_impl.h"

#include <string_view>

#include "qor/db/qorsdk/flag_row.h"
#include "qor/db/statement_ids.h"

namespace qor::db {
namespace {

constexpr std::string_view kSelectPermissions = "SELECT * FROM UserPermissionsLocal";
// A new flag needs the CREATE TABLE text, the row's field table and these placeholders changed
// together, at the same position.
constexpr std::string_view kInsertPermissions =
    "INSERT OR REPLACE INTO UserPermissionsLocal VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
constexpr std::string_view kDeletePermissions = "DELETE FROM UserPermissionsLocal";

}  // namespace

std::shared_ptr<Query<UserPermissionsLocal>> UserPermissionsQueriesImpl::getPermissions() {
  return Query<UserPermissionsLocal>::create(
      {id(StatementId::kGetPermissions), &getPermissions_, &driver_, "UserPermissions",
       "getPermissions", kSelectPermissions},
      [](const SqlCursor& c) { return readFlagRow<UserPermissionsLocal>(c); });
}

// Adds a row even when one exists, because the table has no key for OR REPLACE to match;
// deletePermissions() must come first where one row is expected.
void UserPermissionsQueriesImpl::insertPermissions(const UserPermissionsLocal& row) {
  driver_.execute(id(StatementId::kInsertPermissions), kInsertPermissions,
                  flagCount<UserPermissionsLocal>(), [&](SqlBinder& b) { bindFlagRow(b, row); });
  notifyQueries(id(StatementId::kInsertPermissions),
                [this] { return std::vector<const QueryRegistry*>{&getPermissions_}; });
}

void UserPermissionsQueriesImpl::deletePermissions() {
  driver_.execute(id(StatementId::kDeletePermissions), kDeletePermissions, 0);
  notifyQueries(id(StatementId::kDeletePermissions),
                [this] { return std::vector<const QueryRegistry*>{&getPermissions_}; });
}

}  // namespace qor::db
