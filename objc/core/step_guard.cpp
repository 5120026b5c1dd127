#include "objc/core/step_guard.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "objc/core/objc_guard.h"
#include "qor/platform/log/log.h"

namespace qor::objc::detail {

namespace {

struct Call {
  const char* what;
  void (*fn)(void*);
  void* arg;
  bool failed = false;
};

// Logging must not throw out of the guards.
void logStopped(const char* what, const char* kind, const char* name) noexcept {
  try {
    log::Log::e(std::string("Stopped ") + kind + " raised by " + what + ": " + name);
  } catch (...) {
  }
}

// Runs inside the Objective-C guard, which must never see a C++ exception, so C++ failures
// stop here. An Objective-C exception has no C++ object behind it (current_exception() is
// null): it is passed on to the guard, which can read its name.
void callStoppingCppFailures(void* context) {
  auto& call = *static_cast<Call*>(context);
  try {
    call.fn(call.arg);
  } catch (...) {
    auto failure = std::current_exception();
    if (!failure) throw;
    call.failed = true;
    std::string name = "unknown";
    try {
      name = failureTypeName(failure);
    } catch (...) {
    }
    logStopped(call.what, "a failure", name.c_str());
  }
}

}  // namespace

bool callGuarded(const char* what, void (*fn)(void*), void* arg) noexcept {
  Call call{what, fn, arg};
  ObjcExceptionName raised;
  if (!callStoppingObjcExceptions(&callStoppingCppFailures, &call, raised)) {
    logStopped(what, "an Objective-C exception", raised.text);
    return false;
  }
  return !call.failed;
}

void runStep(void (*fn)(void*), void* arg) noexcept {
  void* pool = pushAutoreleasePool();
  callGuarded("a main-queue step", fn, arg);
  drainAutoreleasePool(pool);
}

std::string failureTypeName(const std::exception_ptr& failure) {
  if (!failure) return "unknown";
  const std::type_info* type = nullptr;
  try {
    std::rethrow_exception(failure);
  } catch (...) {
    type = abi::__cxa_current_exception_type();
  }
  if (type == nullptr) return "unknown";
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> name(
      abi::__cxa_demangle(type->name(), nullptr, nullptr, &status), &std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type->name());
}

}  // namespace qor::objc::detail
