#pragma once

// A strong reference to an Objective-C object, for C++ code that must hold one (a row value of a
// live query, a host block kept by a C++ function) without naming Objective-C types. Copying
// retains, destruction releases; usable from C++ and Objective-C++ files alike. Internal.

#ifdef __OBJC__
#include <objc/objc.h>
#endif

namespace qor::objc {

class OpaqueObjcRef {
 public:
  OpaqueObjcRef() noexcept = default;
  // Retains `object` (an `id`; null makes an empty reference).
  explicit OpaqueObjcRef(const void* object);
  OpaqueObjcRef(const OpaqueObjcRef& other);
  OpaqueObjcRef(OpaqueObjcRef&& other) noexcept : object_(other.object_) {
    other.object_ = nullptr;
  }
  OpaqueObjcRef& operator=(OpaqueObjcRef other) noexcept {
    const void* kept = object_;
    object_ = other.object_;
    other.object_ = kept;
    return *this;
  }
  ~OpaqueObjcRef();

  // The object (an `id`), valid while this reference lives.
  const void* get() const noexcept { return object_; }

 private:
  const void* object_ = nullptr;
};

#ifdef __OBJC__
// The object of `ref` as an `id`, for Objective-C++ files.
inline id objectOf(const OpaqueObjcRef& ref) {
  return static_cast<id>(const_cast<void*>(ref.get()));
}
#endif

}  // namespace qor::objc
