/*
 * Keeps the subscriber list in SubscriberLocal and marks which entry is current. Each write runs
 * its statement first and then reports selectAll_, so a statement that throws reports nothing.
 * Moving the mark takes two calls, setCurrent() and removeOldCurrent().
 */
#include "qor/db/qorsdk/subsidiaries_queries_impl.h"

#include <string_view>

#include "qor/db/statement_ids.h"

namespace qor::db {
namespace {

constexpr std::string_view kSelectAll = "SELECT * FROM SubscriberLocal";
constexpr std::string_view kInsertSubsidiary =
    "INSERT OR REPLACE INTO SubscriberLocal VALUES (?, ?, ?, ?)";
constexpr std::string_view kDeleteAllSubsidiaries = "DELETE FROM SubscriberLocal";
constexpr std::string_view kSetCurrent = "UPDATE SubscriberLocal\nSET isCurrent = ?\nWHERE id = ?";
constexpr std::string_view kRemoveOldCurrent =
    "UPDATE SubscriberLocal\nSET isCurrent = 0\nWHERE id != ? AND isCurrent == 1";

}  // namespace

std::shared_ptr<Query<SubscriberLocal>> SubsidiariesQueriesImpl::selectAll() {
  return Query<SubscriberLocal>::create(
      {id(StatementId::kSelectAllSubsidiaries), &selectAll_, &driver_, "Subsidiaries", "selectAll",
       kSelectAll},
      [](const SqlCursor& c) {
        // Cursor columns count from 0 and binder positions from 1: isCurrent is read at 3 here and
        // bound at 4 in insert().
        return SubscriberLocal{c.int32(0), c.text(1), c.text(2), c.boolean(3)};
      });
}

// A row with the same id is replaced whole, its isCurrent mark included.
void SubsidiariesQueriesImpl::insert(const SubscriberLocal& row) {
  driver_.execute(id(StatementId::kInsertSubsidiary), kInsertSubsidiary, 4, [&](SqlBinder& b) {
    b.bindInt32(1, row.id);
    b.bindText(2, row.name);
    b.bindText(3, row.description);
    b.bindBool(4, row.isCurrent);
  });
  notifyQueries(id(StatementId::kInsertSubsidiary),
                [this] { return std::vector<const QueryRegistry*>{&selectAll_}; });
}

void SubsidiariesQueriesImpl::deleteAll() {
  driver_.execute(id(StatementId::kDeleteAllSubsidiaries), kDeleteAllSubsidiaries, 0);
  notifyQueries(id(StatementId::kDeleteAllSubsidiaries),
                [this] { return std::vector<const QueryRegistry*>{&selectAll_}; });
}

// With row 3 current, setCurrent(true, 7) leaves 3 and 7 both marked until removeOldCurrent(7)
// clears 3. An unknown id changes no row, yet notifyQueries() still runs.
void SubsidiariesQueriesImpl::setCurrent(bool isCurrent, int32_t id) {
  // The parameter hides the function id(), hence the qualified db::id.
  driver_.execute(db::id(StatementId::kSetCurrentSubsidiary), kSetCurrent, 2, [&](SqlBinder& b) {
    b.bindBool(1, isCurrent);
    b.bindInt32(2, id);
  });
  notifyQueries(db::id(StatementId::kSetCurrentSubsidiary),
                [this] { return std::vector<const QueryRegistry*>{&selectAll_}; });
}

// Does not mark the given row itself: if that row is missing or unmarked, no row is current
// afterwards.
void SubsidiariesQueriesImpl::removeOldCurrent(int32_t id) {
  driver_.execute(db::id(StatementId::kRemoveOldCurrentSubsidiary), kRemoveOldCurrent, 1,
                  [&](SqlBinder& b) { b.bindInt32(1, id); });
  notifyQueries(db::id(StatementId::kRemoveOldCurrentSubsidiary),
                [this] { return std::vector<const QueryRegistry*>{&selectAll_}; });
}

}  // namespace qor::db
