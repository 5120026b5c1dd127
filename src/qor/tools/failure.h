#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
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

  // Built once and kept: shared single instances are read from any thread,
  // so what() must not write after the first call.
  const char* what() const noexcept override {
    std::call_once(what_.once(), [this] {
      try {
        what_.text() = toString();
      } catch (...) {
        what_.text() = "qor::Failure";
      }
    });
    return what_.text().c_str();
  }

 private:
  // The text behind what(). A copy or an assignment starts afresh, so a
  // derived failure built from another never shows the other's text.
  class WhatText {
   public:
    WhatText() = default;
    WhatText(const WhatText&) : state_(std::make_unique<State>()) {}
    WhatText& operator=(const WhatText&) {
      state_ = std::make_unique<State>();
      return *this;
    }
    std::once_flag& once() const { return state_->once; }
    std::string& text() const { return state_->text; }

   private:
    struct State {
      std::once_flag once;
      std::string text;
    };
    std::unique_ptr<State> state_ = std::make_unique<State>();
  };

  std::optional<std::string> message_;
  std::exception_ptr cause_;
  WhatText what_;
};

}  // namespace qor
