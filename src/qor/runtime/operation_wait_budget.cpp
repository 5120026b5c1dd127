/*
 * Shortens a thread's lock waits once one has run out, through a thread-local pointer to the
 * current budget.
 */
#include "qor/runtime/operation_wait_budget.h"

#include <algorithm>

namespace qor::runtime {
namespace {

thread_local OperationWaitBudget* currentBudget = nullptr;

}  // namespace

void OperationWaitBudget::begin() noexcept {
  spent_ = false;
  currentBudget = this;
}

void OperationWaitBudget::end() noexcept {
  // A later begin() may have installed another budget, which must stay.
  if (currentBudget == this) currentBudget = nullptr;
}

std::chrono::milliseconds OperationWaitBudget::limitOfWait(
    std::chrono::milliseconds bound) noexcept {
  if (currentBudget == nullptr || !currentBudget->spent_) return bound;
  // A 5000 ms bound becomes 100 ms; 30 ms stays 30.
  return std::min(bound, kAfterExpiry);
}

void OperationWaitBudget::waitRanOut() noexcept {
  if (currentBudget != nullptr) currentBudget->spent_ = true;
}

}  // namespace qor::runtime
