#import <Foundation/Foundation.h>

#include "bridge/db/objc_ref.h"

namespace qor::objc {

ObjcRef::ObjcRef(const void* object) : object_(object) {
  [static_cast<id>(const_cast<void*>(object_)) retain];
}

ObjcRef::ObjcRef(const ObjcRef& other) : object_(other.object_) {
  [static_cast<id>(const_cast<void*>(object_)) retain];
}

ObjcRef::~ObjcRef() { [static_cast<id>(const_cast<void*>(object_)) release]; }

}  // namespace qor::objc
