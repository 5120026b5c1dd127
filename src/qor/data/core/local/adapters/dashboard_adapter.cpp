/*
 * Writes a list of dashboards as JSON text and reads it back strictly. decode parses the text,
 * requires an array and hands each element to readDashboard, so one bad element throws and no
 * partial list is returned.
 */
#include "qor/data/core/local/adapters/dashboard_adapter.h"

#include <optional>

#include "qor/data/core/local/adapters/column_decoding_failure.h"
#include "qor/data/core/local/adapters/strict_json.h"

namespace qor::local {
namespace {

DashboardDataLocal readDashboard(const nlohmann::ordered_json& json) {
  if (!json.is_object()) throw ColumnDecodingFailure("Expected a JSON object for a dashboard");
  // Empty until the key is seen, which tells a missing key from a stored 0 or an empty name.
  std::optional<int32_t> id;
  std::optional<std::string> name;
  // Keys in document order, so the first offending key is the one reported.
  for (const auto& [key, value] : json.items()) {
    if (key == "id") {
      id = readInt32(value, "\"id\"");
    } else if (key == "name") {
      if (!value.is_string()) throw ColumnDecodingFailure("Expected a JSON string for \"name\"");
      name = value.get<std::string>();
    } else {
      // Keys are the stored file's, not a secret, but kept out all the same.
      throw ColumnDecodingFailure("Encountered an unknown key in a dashboard object");
    }
  }
  // Checked only after the loop because the keys may come in any order. An empty object reports
  // "id", while an object with an unknown key has already failed above.
  if (!id) throw ColumnMissingFieldFailure("id");
  if (!name) throw ColumnMissingFieldFailure("name");
  return DashboardDataLocal{*id, std::move(*name)};
}

}  // namespace

std::string DashboardAdapter::encode(const std::vector<DashboardDataLocal>& value) const {
  auto json = nlohmann::ordered_json::array();
  for (const auto& dashboard : value) {
    nlohmann::ordered_json object;
    // ordered_json keeps insertion order, so these two lines fix the stored form, such as
    // [{"id":7,"name":"Main"}].
    object["id"] = dashboard.id;
    object["name"] = dashboard.name;
    json.push_back(std::move(object));
  }
  return writeCompactJson(json);
}

std::vector<DashboardDataLocal> DashboardAdapter::decode(const std::string& databaseValue) const {
  auto json = parseStrictJson(databaseValue);
  if (!json.is_array()) throw ColumnDecodingFailure("Expected a JSON array of dashboards");
  std::vector<DashboardDataLocal> dashboards;
  dashboards.reserve(json.size());
  for (const auto& element : json) dashboards.push_back(readDashboard(element));
  return dashboards;
}

}  // namespace qor::local
