/*
 * Reads and writes the user profile in UserLocal. Two selects watch the same table, one for the
 * whole row and one for its id, so each write names both registries. Roles and dashboards are text
 * in the table and pass through adapters fetched from the database object.
 */
#include "qor/db/qorsdk/user_queries_impl.h"

#include <string_view>

#include "qor/db/qorsdk/qor_sdk_database_impl.h"
#include "qor/db/statement_ids.h"

namespace qor::db {
namespace {

constexpr std::string_view kGetUser = "SELECT * FROM UserLocal";
constexpr std::string_view kGetUserId = "SELECT id FROM UserLocal";
constexpr std::string_view kInsertUser =
    "INSERT OR REPLACE INTO UserLocal VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
constexpr std::string_view kDeleteUser = "DELETE FROM UserLocal";

}  // namespace

std::shared_ptr<Query<UserLocal>> UserQueriesImpl::getUser() {
  // The row reader keeps this reference, not a shared pointer, so it is valid only while the
  // database object holding the adapter lives.
  const auto& adapter = database_.userLocalAdapter();
  return Query<UserLocal>::create(
      {id(StatementId::kGetUser), &getUser_, &driver_, "User", "getUser", kGetUser},
      [&adapter](const SqlCursor& c) {
        // Braced initialisation reads the columns left to right.
        return UserLocal{c.int32(0),
                         c.text(1),
                         c.text(2),
                         c.text(3),
                         adapter.rolesAdapter->decode(c.text(4)),
                         adapter.dashboardsAdapter->decode(c.text(5)),
                         c.boolean(6),
                         c.boolean(7),
                         c.real32(8),
                         c.int32(9),
                         c.boolean(10),
                         c.boolean(11),
                         c.boolean(12),
                         c.int32(13),
                         c.int32(14)};
      });
}

// Selects the id alone, so no adapter runs and a roles or dashboards text that fails to decode
// cannot break it.
std::shared_ptr<Query<int32_t>> UserQueriesImpl::getUserId() {
  return Query<int32_t>::create(
      {id(StatementId::kGetUserId), &getUserId_, &driver_, "User", "getUserId", kGetUserId},
      [](const SqlCursor& c) { return c.int32(0); });
}

// OR REPLACE works on id: the same id overwrites the row, while another id adds a second one, on
// which the one-row reads throw. Call deleteUser() first when the user changes.
void UserQueriesImpl::insertUser(const UserLocal& row) {
  const auto& adapter = database_.userLocalAdapter();
  // Binder positions start at 1 and cursor columns at 0: roles is bound at 5 here and read at 4 in
  // getUser().
  driver_.execute(id(StatementId::kInsertUser), kInsertUser, 15, [&](SqlBinder& b) {
    b.bindInt32(1, row.id);
    b.bindText(2, row.name);
    b.bindText(3, row.fullName);
    b.bindText(4, row.email);
    b.bindText(5, adapter.rolesAdapter->encode(row.roles));
    b.bindText(6, adapter.dashboardsAdapter->encode(row.dashboards));
    b.bindBool(7, row.isDashboard);
    b.bindBool(8, row.isUniversalUser);
    b.bindFloat(9, row.proposalLimit);
    b.bindInt32(10, row.proposalCurrencyId);
    b.bindBool(11, row.isAccountPayableManager);
    b.bindBool(12, row.isMlpUser);
    b.bindBool(13, row.eulaSigned);
    b.bindInt32(14, row.subscriberId);
    b.bindInt32(15, row.defaultHvUserSetupId);
  });
  notifyQueries(id(StatementId::kInsertUser), [this] {
    return std::vector<const QueryRegistry*>{&getUser_, &getUserId_};
  });
}

void UserQueriesImpl::deleteUser() {
  driver_.execute(id(StatementId::kDeleteUser), kDeleteUser, 0);
  notifyQueries(id(StatementId::kDeleteUser), [this] {
    return std::vector<const QueryRegistry*>{&getUser_, &getUserId_};
  });
}

}  // namespace qor::db
