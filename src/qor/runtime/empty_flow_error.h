#pragma once

#include <stdexcept>

namespace qor::runtime {

// Thrown by Flow::first() when the flow ended without a value.
class EmptyFlowError : public std::runtime_error {
 public:
  EmptyFlowError() : std::runtime_error("Expected at least one element") {}
};

}  // namespace qor::runtime
