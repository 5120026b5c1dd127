/*
 * Looks keys up in a JSON document and returns a value only when its stored type matches,
 * converting nothing between types. Each lookup goes through one helper, so a document that is not
 * an object reads as having no keys.
 */
#include "qor/platform/settings_values.h"

#include <limits>

namespace qor::platform {
namespace {

const nlohmann::json* find(const nlohmann::json& values, const std::string& key) {
  if (!values.is_object()) return nullptr;
  const auto it = values.find(key);
  return it == values.end() ? nullptr : &*it;
}

}  // namespace

std::optional<std::string> SettingsValues::findString(const nlohmann::json& values,
                                                      const std::string& key) {
  const auto* value = find(values, key);
  if (value == nullptr || !value->is_string()) return std::nullopt;
  return value->get<std::string>();
}

std::optional<bool> SettingsValues::findBool(const nlohmann::json& values, const std::string& key) {
  const auto* value = find(values, key);
  if (value == nullptr || !value->is_boolean()) return std::nullopt;
  return value->get<bool>();
}

std::optional<int64_t> SettingsValues::findInt(const nlohmann::json& values,
                                               const std::string& key) {
  const auto* value = find(values, key);
  if (value == nullptr) return std::nullopt;
  // Tested first because is_number_integer() is true for unsigned values too, and get<int64_t>()
  // would turn 9223372036854775808 into a negative number.
  if (value->is_number_unsigned()) {
    // A file edited by hand may hold a number past the int64 range.
    const auto u = value->get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
    return static_cast<int64_t>(u);
  }
  // Negative integers get here; 3.0 is stored as floating point and gives nullopt.
  if (value->is_number_integer()) return value->get<int64_t>();
  return std::nullopt;
}

// A stored null counts as present, though each typed read gives nullopt for it.
bool SettingsValues::contains(const nlohmann::json& values, const std::string& key) {
  return find(values, key) != nullptr;
}

}  // namespace qor::platform
