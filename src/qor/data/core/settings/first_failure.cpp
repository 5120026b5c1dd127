#include "qor/data/core/settings/first_failure.h"

namespace qor {

void FirstFailure::attempt(const std::function<void()>& step) noexcept {
  try {
    step();
  } catch (...) {
    if (!first_) first_ = std::current_exception();
  }
}

void FirstFailure::rethrow() const {
  if (first_) std::rethrow_exception(first_);
}

}  // namespace qor
