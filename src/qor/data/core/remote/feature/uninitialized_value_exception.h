#pragma once

#include <string>
#include <string_view>

#include "qor/tools/failure.h"

namespace qor {

// A configuration value that had to be assigned before use was never assigned. The message
// names the value.
class UninitializedValueException final : public Failure {
 public:
  explicit UninitializedValueException(std::string_view valueName)
      : Failure("Configuration value " + std::string(valueName) + " has not been assigned") {}
  std::string qualifiedName() const override { return "qor.UninitializedValueException"; }
};

}  // namespace qor
