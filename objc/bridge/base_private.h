#pragma once

// What the SDK's own classes add to Qor_sdkBase. Internal: not part of the public headers.

#import "base/qor_sdk_base.h"

#include <cstdint>

NS_ASSUME_NONNULL_BEGIN

@interface Qor_sdkBase (QorPrivate)
// The qualified type name of the default text; the class name unless a class names itself.
+ (NSString *)qor_qualifiedName;
// YES for a class whose objects only the SDK makes; its +alloc then raises.
+ (BOOL)qor_isFactoryOnly;
@end

namespace qor::objc {

// A new, uninitialised object of `cls` (+1, like +alloc), also for a factory-only class.
id allocateInstance(Class cls);

// A new object of `cls` made by its -init (+1), also for a factory-only class.
id createInstance(Class cls);

// What -init does in a class that only its own initializer `initializer` makes (the class would
// otherwise be left without its C++ core): releases `object` and raises NSGenericException.
[[noreturn]] void refusePlainInit(id object, const char *initializer);

// A 32-bit hash code as NSUInteger: zero extension, so a negative code becomes 2^31..2^32-1.
inline NSUInteger widenHash(int32_t hash) { return static_cast<uint32_t>(hash); }

// A 32-bit hash code of an NSUInteger hash: its lower 32 bits.
inline int32_t narrowHash(NSUInteger hash) {
  return static_cast<int32_t>(static_cast<uint32_t>(hash));
}

}  // namespace qor::objc

NS_ASSUME_NONNULL_END
