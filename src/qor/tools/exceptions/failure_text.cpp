/*
 * Looks inside a std::exception_ptr by rethrowing it and sorting what is caught. Failure handlers
 * stand before the std::exception ones, since Failure derives from std::exception and would
 * otherwise be taken for a foreign exception. Null is answered before any rethrow, because
 * rethrowing a null pointer is undefined.
 */
#include "qor/tools/exceptions/failure_text.h"

#include <cxxabi.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "qor/tools/failure.h"

namespace qor {
namespace {

std::string typeName(const std::type_info& type) {
  int status = 0;
  // The demangler allocates its result with malloc, so free is the deleter. When it fails the
  // result is null and the mangled name is returned instead.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

// The Failure behind the pointer, if it is one; the object outlives the call
// because the caller's exception_ptr keeps it.
const Failure* asFailure(const std::exception_ptr& failure) {
  if (!failure) return nullptr;
  try {
    std::rethrow_exception(failure);
  } catch (const Failure& f) {
    return &f;
  } catch (...) {
    return nullptr;
  }
}

}  // namespace

std::string failureText(const std::exception_ptr& failure) {
  if (!failure) return "null";
  try {
    std::rethrow_exception(failure);
  } catch (const Failure& f) {
    return f.toString();
  } catch (const std::exception& e) {
    // typeid on a polymorphic reference gives the thrown type, so a std::runtime_error holding "x"
    // reads "std::runtime_error: x".
    std::string text = typeName(typeid(e));
    std::string what = e.what();
    if (!what.empty()) text += ": " + what;
    return text;
  } catch (...) {
    return "unknown exception";
  }
}

std::optional<std::string> failureMessage(const std::exception_ptr& failure) {
  if (!failure) return std::nullopt;
  try {
    std::rethrow_exception(failure);
  } catch (const Failure& f) {
    return f.message();
  } catch (const std::exception& e) {
    std::string what = e.what();
    if (what.empty()) return std::nullopt;
    return what;
  } catch (...) {
    return std::nullopt;
  }
}

bool failureEquals(const std::exception_ptr& a, const std::exception_ptr& b) {
  // Settles two nulls and two pointers to one object. Past this point only Failures can be equal:
  // two separate std::runtime_error objects with the same text differ.
  if (a == b) return true;
  if (!a || !b) return false;
  const Failure* fa = asFailure(a);
  const Failure* fb = asFailure(b);
  return fa && fb && fa->equals(*fb);
}

int32_t failureHash(const std::exception_ptr& failure) {
  if (!failure) return 0;
  if (const Failure* f = asFailure(failure)) return f->hash();
  // Identity: the exception object's address, which the pointer keeps alive.
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    return static_cast<int32_t>(reinterpret_cast<std::uintptr_t>(&e) >> 4);
  } catch (...) {
    // Other thrown types have no common base to take an address from, so they share one hash;
    // unequal objects may collide.
    return 1;
  }
}

}  // namespace qor
