#pragma once

// How the engine runs code it does not trust to end cleanly (a main-queue step, a host's
// callback or stream handler): whatever it raises, a C++ failure or an Objective-C exception,
// stops here and is logged at error level by its type or name only, never its message.
// Non-template and defined in step_guard.cpp, so no Objective-C++ file ever compiles its catch.

#include <exception>
#include <string>

namespace qor::objc::detail {

// Calls fn(arg) and stops whatever it raises; `what` names the code in the log line ("a
// main-queue step"). Returns whether fn returned normally.
bool callGuarded(const char* what, void (*fn)(void*), void* arg) noexcept;

// Runs one main-queue step: callGuarded inside a fresh autorelease pool, drained afterwards.
void runStep(void (*fn)(void*), void* arg) noexcept;

// The dynamic type of a C++ failure, readable ("qor::SdkException::..."), for log lines; never
// its message. "unknown" for a null pointer.
std::string failureTypeName(const std::exception_ptr& failure);

// Invokes a callable through a void pointer (for callGuarded and runStep).
template <class F>
void invokeErased(void* fn) {
  (*static_cast<F*>(fn))();
}

}  // namespace qor::objc::detail
