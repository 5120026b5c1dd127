#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace qor::platform {

// The typed-read policy shared by the settings stores, over a JSON object of
// stored values: a value of another type than the one asked for is absent.
class SettingsValues {
 public:
  static std::optional<std::string> findString(const nlohmann::json& values,
                                               const std::string& key);
  static std::optional<bool> findBool(const nlohmann::json& values, const std::string& key);
  static std::optional<int64_t> findInt(const nlohmann::json& values, const std::string& key);
  static bool contains(const nlohmann::json& values, const std::string& key);
};

}  // namespace qor::platform
