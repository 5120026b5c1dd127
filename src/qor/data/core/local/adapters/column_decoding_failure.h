#pragma once

#include <string>

#include "qor/tools/failure.h"

namespace qor::local {

// A stored list text that is not the JSON its column adapter writes. The
// message never quotes the stored text.
class ColumnDecodingFailure : public Failure {
 public:
  explicit ColumnDecodingFailure(std::string message) : Failure(std::move(message)) {}
  std::string qualifiedName() const override {
    return "com.halvane.qorsdk.data.core.local.adapters.ColumnDecodingFailure";
  }
};

// A stored object lacks a required key: "Field '<key>' is required, but it was
// missing".
class ColumnMissingFieldFailure : public ColumnDecodingFailure {
 public:
  explicit ColumnMissingFieldFailure(const std::string& key)
      : ColumnDecodingFailure("Field '" + key + "' is required, but it was missing"), key_(key) {}
  const std::string& key() const { return key_; }
  std::string qualifiedName() const override {
    return "com.halvane.qorsdk.data.core.local.adapters.ColumnMissingFieldFailure";
  }

 private:
  std::string key_;
};

}  // namespace qor::local
