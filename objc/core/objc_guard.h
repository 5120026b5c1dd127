#pragma once

// The only Objective-C the engine needs, kept behind plain C++ declarations so that no C++
// file includes Foundation. Implemented in objc_guard.mm; used by step_guard.cpp only.
//
// Under this runtime an Objective-C++ file cannot catch a C++ exception (its frames use the
// Objective-C personality), and a C++ exception skips @finally. So these functions never let a
// C++ exception reach them: the function they call must stop its own.

#include <cstddef>

namespace qor::objc::detail {

// The name of an Objective-C exception that was stopped (its `name`, or the class of a thrown
// object that is not an NSException). Never its reason or user info.
struct ObjcExceptionName {
  static constexpr std::size_t kCapacity = 96;
  char text[kCapacity] = {};
};

// Opens a new autorelease pool on the calling thread; drainAutoreleasePool releases it and
// everything autoreleased into it. Pools nest; drain them in reverse order of opening.
void* pushAutoreleasePool() noexcept;
void drainAutoreleasePool(void* pool) noexcept;

// Calls fn(arg). When fn raises an Objective-C exception, it is stopped here, its name is
// copied into `raised` and the result is false; otherwise true. `fn` must not throw a C++
// exception (that would terminate).
bool callStoppingObjcExceptions(void (*fn)(void*), void* arg, ObjcExceptionName& raised) noexcept;

}  // namespace qor::objc::detail
