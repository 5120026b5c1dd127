#include "objc/core/objc_guard.h"

#import <Foundation/Foundation.h>
#include <objc/runtime.h>

#include <cstring>

namespace qor::objc::detail {

namespace {
void copyName(const char* name, ObjcExceptionName& out) {
  std::strncpy(out.text, name != nullptr ? name : "?", ObjcExceptionName::kCapacity - 1);
}
}  // namespace

void* pushAutoreleasePool() noexcept { return [[NSAutoreleasePool alloc] init]; }

void drainAutoreleasePool(void* pool) noexcept { [static_cast<NSAutoreleasePool*>(pool) release]; }

bool callStoppingObjcExceptions(void (*fn)(void*), void* arg, ObjcExceptionName& raised) noexcept {
  @try {
    fn(arg);
    return true;
  } @catch (NSException* e) {
    copyName([[e name] UTF8String], raised);
  } @catch (id e) {
    copyName(class_getName(object_getClass(e)), raised);
  }
  return false;
}

}  // namespace qor::objc::detail
