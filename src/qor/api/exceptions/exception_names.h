#pragma once

// Package of the public failures, the prefix of their qualified names.

#include <string>
#include <string_view>

namespace qor::exception_names {

inline constexpr std::string_view kPackage = "com.halvane.qorsdk.api.exceptions.";

inline std::string qualified(std::string_view nestedName) {
  return std::string(kPackage) + std::string(nestedName);
}

}  // namespace qor::exception_names
