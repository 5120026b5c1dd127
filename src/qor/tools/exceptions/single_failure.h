#pragma once

// A failure with exactly one object per process. The object is kept as a
// std::exception_ptr and every throw rethrows that same object, so identity
// (and hence equality) survives throw and catch. A class uses it as
//
//   class Gone final : public SomeFailure, public SingleFailure<Gone> {
//     friend SingleFailure<Gone>;
//     Gone() = default;
//     Gone(const Gone&) = default;
//    public:
//     std::string qualifiedName() const override;
//   };
//
// Thread-safe: the object is made once under the static-local guard.

#include <exception>

namespace qor {

template <class T>
class SingleFailure {
 public:
  // The shared object, for rethrowing or storing as a cause.
  static const std::exception_ptr& instance() {
    static const std::exception_ptr shared = make();
    return shared;
  }

  // The shared object itself.
  static const T& get() {
    static const T* const object = find();
    return *object;
  }

  // Throws the shared object.
  [[noreturn]] static void raise() { std::rethrow_exception(instance()); }

 private:
  static std::exception_ptr make() {
    try {
      throw T();
    } catch (...) {
      return std::current_exception();
    }
  }

  // instance() keeps the object alive for the life of the process.
  static const T* find() {
    try {
      std::rethrow_exception(instance());
    } catch (const T& object) {
      return &object;
    }
  }
};

}  // namespace qor
