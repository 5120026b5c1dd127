#pragma once

// Qor_sdkBase: the root of every class of the SDK's Objective-C surface (the number boxes, which
// derive from NSNumber, excepted).
//
// - isEqual:, hash and description: identity, the lower 32 bits of the object's address, and
//   "<qualified type name>@<hash in lower-case hexadecimal>"; value classes replace all three.
// - copy returns the receiver itself, retained: no exported object is duplicated through
//   NSCopying (the mutable array class excepted).
// - Classes whose objects only the SDK makes (enumerations, single instances, the unit, the
//   array class) refuse +alloc with NSGenericException.
//
// Memory is managed by retain/release; class methods return autoreleased objects. Unless a class
// says otherwise, its objects belong to the main thread.

#import <Foundation/Foundation.h>

// GNUstep defines NS_UNAVAILABLE as nothing; give it its usual meaning, so that calling an
// initializer a class does not offer fails to compile.
#if defined(GNUSTEP) && __has_attribute(unavailable)
#undef NS_UNAVAILABLE
#define NS_UNAVAILABLE __attribute__((unavailable))
#endif

// In the interface of a class whose objects only the SDK makes.
#define QOR_SDK_FACTORY_ONLY                                           \
  +(instancetype)alloc NS_UNAVAILABLE;                                 \
  +(instancetype)allocWithZone : (struct _NSZone*)zone NS_UNAVAILABLE; \
  +(instancetype) new NS_UNAVAILABLE;                                  \
  -(instancetype)init NS_UNAVAILABLE;

// In the interface of a class that the host makes with one of its own initializers, not init.
#define QOR_SDK_INIT_UNAVAILABLE      \
  +(instancetype) new NS_UNAVAILABLE; \
  -(instancetype)init NS_UNAVAILABLE;

NS_ASSUME_NONNULL_BEGIN

@interface Qor_sdkBase : NSObject <NSCopying>
@end

NS_ASSUME_NONNULL_END
