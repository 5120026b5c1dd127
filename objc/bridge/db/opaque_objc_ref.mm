#import <Foundation/Foundation.h>

#include "bridge/db/opaque_objc_ref.h"

namespace qor::objc {

OpaqueObjcRef::OpaqueObjcRef(const void* object) : object_(object) {
  [static_cast<id>(const_cast<void*>(object_)) retain];
}

OpaqueObjcRef::OpaqueObjcRef(const OpaqueObjcRef& other) : object_(other.object_) {
  [static_cast<id>(const_cast<void*>(object_)) retain];
}

OpaqueObjcRef::~OpaqueObjcRef() { [static_cast<id>(const_cast<void*>(object_)) release]; }

}  // namespace qor::objc
