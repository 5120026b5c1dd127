#import "base/qor_sdk_base.h"

#include <objc/runtime.h>

#include <cstdint>

#import "bridge/base_private.h"

@implementation Qor_sdkBase

+ (instancetype)allocWithZone:(NSZone *)zone {
  if ([self qor_isFactoryOnly]) {
    [NSException
         raise:NSGenericException
        format:@"%s must be allocated and initialized with a factory method", class_getName(self)];
  }
  return [super allocWithZone:zone];
}

+ (NSString *)qor_qualifiedName {
  return NSStringFromClass(self);
}

+ (BOOL)qor_isFactoryOnly {
  return NO;
}

- (id)copyWithZone:(NSZone *)zone {
  (void)zone;
  return [self retain];
}

- (BOOL)isEqual:(id)other {
  return self == other;
}

- (NSUInteger)hash {
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(self));
}

- (NSString *)description {
  return [NSString stringWithFormat:@"%@@%x", [[self class] qor_qualifiedName],
                                    static_cast<unsigned>([self hash])];
}

@end

namespace qor::objc {

id allocateInstance(Class cls) { return NSAllocateObject(cls, 0, NSDefaultMallocZone()); }

id createInstance(Class cls) { return [allocateInstance(cls) init]; }

void refusePlainInit(id object, const char *initializer) {
  NSString *name = NSStringFromClass([object class]);
  [object release];
  [NSException raise:NSGenericException format:@"%@ is made with %s", name, initializer];
  __builtin_unreachable();
}

}  // namespace qor::objc
