/*
 * Captures whatever a step throws as an exception_ptr, so that noexcept code can carry on and
 * throw it later.
 */
#include "qor/data/core/settings/first_failure.h"

#include <utility>

namespace qor {

void FirstFailure::attempt(const std::function<void()>& step) noexcept {
  try {
    step();
  } catch (...) {
    keep(std::current_exception());
  }
}

void FirstFailure::keep(std::exception_ptr failure) noexcept {
  // Null means nothing has failed yet.
  if (!first_) first_ = std::move(failure);
}

void FirstFailure::rethrow() const {
  if (first_) std::rethrow_exception(first_);
}

}  // namespace qor
