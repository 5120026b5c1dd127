/*
 * Runs the account table's statements through the driver and links writes to reads. getAccount
 * builds a select tied to the registry getAccount_; both writes execute first and then name that
 * registry to notifyQueries, so a write that throws never reaches the notification.
 */
#include "qor/db/qorsdk/account_queries_impl.h"

#include <string_view>

#include "qor/db/statement_ids.h"

namespace qor::db {
namespace {

constexpr std::string_view kGetAccount = "SELECT * FROM AccountLocal";
constexpr std::string_view kInsertAccount = "INSERT OR REPLACE INTO AccountLocal VALUES (?, ?)";
constexpr std::string_view kDeleteAllAccounts = "DELETE FROM AccountLocal";

}  // namespace

std::shared_ptr<Query<AccountLocal>> AccountQueriesImpl::getAccount() {
  return Query<AccountLocal>::create(
      {id(StatementId::kGetAccount), &getAccount_, &driver_, "Account", "getAccount", kGetAccount},
      [](const SqlCursor& c) {
        // Cursor columns count from 0, while the binder below counts from 1: isUniversalUser is
        // read at 1 and bound at 2.
        return AccountLocal{c.int32(0), c.boolean(1)};
      });
}

void AccountQueriesImpl::insertAccount(const AccountLocal& row) {
  driver_.execute(id(StatementId::kInsertAccount), kInsertAccount, 2, [&](SqlBinder& b) {
    b.bindInt32(1, row.id);
    b.bindBool(2, row.isUniversalUser);
  });
  notifyQueries(id(StatementId::kInsertAccount),
                [this] { return std::vector<const QueryRegistry*>{&getAccount_}; });
}

void AccountQueriesImpl::deleteAll() {
  driver_.execute(id(StatementId::kDeleteAllAccounts), kDeleteAllAccounts, 0);
  notifyQueries(id(StatementId::kDeleteAllAccounts),
                [this] { return std::vector<const QueryRegistry*>{&getAccount_}; });
}

}  // namespace qor::db
