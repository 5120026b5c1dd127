#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "qor/db/column_adapter.h"

namespace qor::local {

// The "roles" column: a compact JSON array of 32-bit integers ("[1,2]", "[]").
// Stateless; any thread. decode throws ColumnDecodingFailure on anything but
// such an array (malformed JSON, null, a fraction, a text, an out-of-range
// number); encode never fails.
class UserRoleAdapter final : public db::ColumnAdapter<std::vector<int32_t>, std::string> {
 public:
  std::string encode(const std::vector<int32_t>& value) const override;
  std::vector<int32_t> decode(const std::string& databaseValue) const override;
};

}  // namespace qor::local
