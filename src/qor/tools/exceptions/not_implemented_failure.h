#pragma once

#include <string>

#include "qor/tools/failure.h"

namespace qor {

// Raised where a value has no known meaning, e.g. a stored token kind that
// matches no entry. Its message is always "An operation is not implemented.".
class NotImplementedFailure final : public Failure {
 public:
  NotImplementedFailure() : Failure(std::string(kMessage)) {}
  std::string qualifiedName() const override;

  static constexpr const char* kMessage = "An operation is not implemented.";
};

}  // namespace qor
