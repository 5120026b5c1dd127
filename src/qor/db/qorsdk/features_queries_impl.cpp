/*
 * Stores and reads rows of 27 flags in FeaturesLocal through the shared driver. The row's field
 * table drives both reading and binding, so its order must match the table's columns. Both writes
 * then name getFeatures_ as the registry whose selects are affected.
 */
#include "qor/db/qorsdk/features_queries_impl.h"

#include <string_view>

#include "qor/db/qorsdk/flag_row.h"
#include "qor/db/statement_ids.h"

namespace qor::db {
namespace {

constexpr std::string_view kSelectFeatures = "SELECT * FROM FeaturesLocal";
constexpr std::string_view kInsertFeatures =
    "INSERT OR REPLACE INTO FeaturesLocal VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
    "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
constexpr std::string_view kDeleteFeatures = "DELETE FROM FeaturesLocal";

}  // namespace

std::shared_ptr<Query<FeaturesLocal>> FeaturesQueriesImpl::getFeatures() {
  return Query<FeaturesLocal>::create(
      {id(StatementId::kGetFeatures), &getFeatures_, &driver_, "Features", "getFeatures",
       kSelectFeatures},
      [](const SqlCursor& c) { return readFlagRow<FeaturesLocal>(c); });
}

// The table has no key, so OR REPLACE finds no row to replace: two inserts leave two rows, and a
// one-row read then throws. Calling deleteFeatures() first keeps it at one.
void FeaturesQueriesImpl::insertFeatures(const FeaturesLocal& row) {
  driver_.execute(id(StatementId::kInsertFeatures), kInsertFeatures, flagCount<FeaturesLocal>(),
                  [&](SqlBinder& b) { bindFlagRow(b, row); });
  notifyQueries(id(StatementId::kInsertFeatures),
                [this] { return std::vector<const QueryRegistry*>{&getFeatures_}; });
}

void FeaturesQueriesImpl::deleteFeatures() {
  driver_.execute(id(StatementId::kDeleteFeatures), kDeleteFeatures, 0);
  notifyQueries(id(StatementId::kDeleteFeatures),
                [this] { return std::vector<const QueryRegistry*>{&getFeatures_}; });
}

}  // namespace qor::db
