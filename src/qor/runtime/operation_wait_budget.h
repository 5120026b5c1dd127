#pragma once

#include <chrono>

namespace qor::runtime {

// How long one operation waits, in all, for locks that a live holder keeps for moments only (the
// file stores' locks). A holder that stopped (a suspended process, one under a debugger) never
// lets go, and each wait for it runs to its bound: an operation that makes several changes would
// wait one bound for each. Under a budget it waits about one bound in all: once one of its waits
// ran out, each later one waits kAfterExpiry, long enough for a live holder to let go, not for a
// stopped one to come back.
//
// A budget serves the waits of its thread from begin() to end(); one that was not begun (or
// ended) serves none, and each wait then has its full bound. Nothing of a budget outlives its
// end(): the next operation starts afresh. Not thread-safe; one budget per thread at a time
// (a later begin() takes over).
class OperationWaitBudget {
 public:
  static constexpr std::chrono::milliseconds kAfterExpiry{100};

  OperationWaitBudget() = default;
  OperationWaitBudget(const OperationWaitBudget&) = delete;
  OperationWaitBudget& operator=(const OperationWaitBudget&) = delete;
  ~OperationWaitBudget() { end(); }

  // Makes this budget, whole again, the one of this thread's waits.
  void begin() noexcept;
  // Ends it, when it is still this thread's.
  void end() noexcept;

  // The limit of a wait that starts now on this thread, whose own bound is `bound`.
  static std::chrono::milliseconds limitOfWait(std::chrono::milliseconds bound) noexcept;
  // A wait on this thread ran out: the budget serving it is spent.
  static void waitRanOut() noexcept;

 private:
  bool spent_ = false;
};

}  // namespace qor::runtime
