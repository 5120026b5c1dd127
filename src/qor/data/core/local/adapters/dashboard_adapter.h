#pragma once

#include <string>
#include <vector>

#include "qor/data/core/local/models/user/dashboard_data_local.h"
#include "qor/db/column_adapter.h"

namespace qor::local {

// The "dashboards" column: a compact JSON array of {"id":<int>,"name":"<text>"}
// objects, keys in that order when written and in any order when read.
// Stateless; any thread. decode throws ColumnDecodingFailure for anything else
// (including a further key or a null), ColumnMissingFieldFailure for a missing
// key ("id" named before "name"); encode never fails (invalid UTF-8 in a name
// is written as U+FFFD).
class DashboardAdapter final
    : public db::ColumnAdapter<std::vector<DashboardDataLocal>, std::string> {
 public:
  std::string encode(const std::vector<DashboardDataLocal>& value) const override;
  std::vector<DashboardDataLocal> decode(const std::string& databaseValue) const override;
};

}  // namespace qor::local
