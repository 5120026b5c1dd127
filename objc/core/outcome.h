#pragma once

// How an operation's end reaches Objective-C++ code: as a value, never as a thrown exception
// (an Objective-C++ file cannot catch one). Either the operation's value or the failure that
// ended it, as the very exception object that was raised (a shared single failure keeps its
// identity: compare the std::exception_ptr, or rethrow it in a .cpp file to look inside).
// Immutable once made; cheap to move.

#include <exception>
#include <utility>
#include <variant>

namespace qor::objc {

template <class T>
class Outcome {
 public:
  static Outcome success(T value) { return Outcome(std::in_place_index<0>, std::move(value)); }
  // `failure` must not be null.
  static Outcome failure(std::exception_ptr failure) {
    return Outcome(std::in_place_index<1>, std::move(failure));
  }

  bool isSuccess() const { return state_.index() == 0; }
  // Only for a success.
  const T& value() const { return *std::get_if<0>(&state_); }
  T& value() { return *std::get_if<0>(&state_); }
  // Null for a success.
  std::exception_ptr failure() const {
    const auto* failure = std::get_if<1>(&state_);
    return failure != nullptr ? *failure : nullptr;
  }

 private:
  template <std::size_t I, class V>
  Outcome(std::in_place_index_t<I> index, V&& v) : state_(index, std::forward<V>(v)) {}

  std::variant<T, std::exception_ptr> state_;
};

// An operation that answers nothing: a success carries no value.
template <>
class Outcome<void> {
 public:
  static Outcome success() { return Outcome(nullptr); }
  static Outcome failure(std::exception_ptr failure) { return Outcome(std::move(failure)); }

  bool isSuccess() const { return failure_ == nullptr; }
  std::exception_ptr failure() const { return failure_; }

 private:
  explicit Outcome(std::exception_ptr failure) : failure_(std::move(failure)) {}

  std::exception_ptr failure_;
};

}  // namespace qor::objc
