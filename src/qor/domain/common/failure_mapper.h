#pragma once

#include <exception>

namespace qor {

// Turns any failure into the SdkException the host receives in its place. An SdkException comes
// back as the very same object. Never fails and never returns null.
//
// Threads: any; implementations are stateless.
class FailureMapper {
 public:
  virtual ~FailureMapper() = default;
  FailureMapper() = default;
  FailureMapper(const FailureMapper&) = delete;
  FailureMapper& operator=(const FailureMapper&) = delete;

  virtual std::exception_ptr map(std::exception_ptr failure) const = 0;
};

}  // namespace qor
