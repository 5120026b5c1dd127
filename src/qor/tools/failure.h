#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>

namespace qor {

// Base of every failure the SDK raises: an optional message and an optional
// cause. Failures travel as C++ exceptions; a failure that must keep its
// identity (a shared single instance) is kept as a std::exception_ptr and
// rethrown from there, which throws the same object again.
class Failure : public std::exception {
 public:
  explicit Failure(std::optional<std::string> message = std::nullopt,
                   std::exception_ptr cause = nullptr)
      : message_(std::move(message)), cause_(std::move(cause)) {}

  // The message; records override this to answer from their own fields.
  virtual std::optional<std::string> message() const { return message_; }
  const std::exception_ptr& cause() const { return cause_; }

  // Fully qualified name, e.g. "com.halvane.qorsdk.api.exceptions.UnknownException".
  virtual std::string qualifiedName() const = 0;

  // The qualified name, then ": " and the message when there is one.
  virtual std::string toString() const {
    auto text = qualifiedName();
    if (auto m = message()) text += ": " + *m;
    return text;
  }

  // Identity unless a failure is a record.
  virtual bool equals(const Failure& other) const { return this == &other; }
  virtual int32_t hash() const {
    return static_cast<int32_t>(reinterpret_cast<std::uintptr_t>(this) >> 4);
  }

  const char* what() const noexcept override {
    try {
      what_ = toString();
    } catch (...) {
      return "qor::Failure";
    }
    return what_.c_str();
  }

 private:
  std::optional<std::string> message_;
  std::exception_ptr cause_;
  mutable std::string what_;
};

}  // namespace qor
