#pragma once

#include <exception>
#include <functional>

namespace qor {

// Runs steps that must all be tried even when one fails (the parts of a wipe), keeping
// the first failure to report once every step ran. One caller, one thread.
class FirstFailure {
 public:
  // Runs `step`; a failure is kept when it is the first, otherwise dropped.
  void attempt(const std::function<void()>& step) noexcept;
  // Keeps `failure` when it is the first, for a step the caller ran itself.
  void keep(std::exception_ptr failure) noexcept;
  // Throws the first kept failure, if any.
  void rethrow() const;

 private:
  std::exception_ptr first_;
};

}  // namespace qor
