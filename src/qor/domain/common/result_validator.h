#pragma once

#include <exception>
#include <string_view>
#include <utility>

namespace qor {

// The outcome of a ResultValidator: nothing, or the SdkException that says why not.
class ValidationResult {
 public:
  static ValidationResult success() { return ValidationResult(nullptr); }
  static ValidationResult failure(std::exception_ptr why) {
    return ValidationResult(std::move(why));
  }

  bool isSuccess() const { return failure_ == nullptr; }
  // The failure held; meaningful only when !isSuccess().
  std::exception_ptr exception() const { return failure_; }

 private:
  explicit ValidationResult(std::exception_ptr failure) : failure_(std::move(failure)) {}
  std::exception_ptr failure_;
};

// A check of one text that says why a value is refused.
class ResultValidator {
 public:
  virtual ~ResultValidator() = default;
  ResultValidator() = default;
  ResultValidator(const ResultValidator&) = delete;
  ResultValidator& operator=(const ResultValidator&) = delete;

  virtual ValidationResult isValid(std::string_view value) const = 0;
};

}  // namespace qor
