/*
 * Stores role ids as a JSON array and reads them back with their order and duplicates kept.
 */
#include "qor/data/core/local/adapters/user_role_adapter.h"

#include "qor/data/core/local/adapters/column_decoding_failure.h"
#include "qor/data/core/local/adapters/strict_json.h"

namespace qor::local {

std::string UserRoleAdapter::encode(const std::vector<int32_t>& value) const {
  // An empty vector becomes [], which decode accepts, not null.
  return writeCompactJson(nlohmann::ordered_json(value));
}

std::vector<int32_t> UserRoleAdapter::decode(const std::string& databaseValue) const {
  auto json = parseStrictJson(databaseValue);
  if (!json.is_array()) throw ColumnDecodingFailure("Expected a JSON array of role ids");
  std::vector<int32_t> roles;
  roles.reserve(json.size());
  // One element out of range, such as 2147483648, fails the whole list.
  for (const auto& element : json) roles.push_back(readInt32(element, "a role id"));
  return roles;
}

}  // namespace qor::local
