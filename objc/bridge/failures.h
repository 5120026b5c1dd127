#pragma once

// Failures crossing between the C++ core and the exported exception objects, both ways, keeping
// identity:
// - a single-instance failure is always the same immortal object (so the host can compare
//   `failure == [Qor_sdkAuthExceptionUserIdExceptionAccountLocked accountLocked]`), and that
//   object converts back to the shared C++ instance;
// - a record (UnknownException, ResponseException...) or any other C++ failure gets a wrapper
//   that keeps the C++ object; while the host holds the wrapper, every crossing of that C++
//   object gives the same wrapper, and the wrapper converts back to that very C++ object;
// - an exception object the host made (including a host subclass) travels through C++ as a
//   failure that holds it, and comes back out as the same object;
// - a failure without an exported class (an internal failure, a foreign exception, a
//   cancellation) becomes a Qor_sdkThrowable whose text is the failure's own, its cause
//   converted likewise; the SSO provider-not-found failure becomes an object of a class of its
//   own deriving from Qor_sdkAuthException.
//
// Main thread (the objects are main-thread objects); the single instances may be read anywhere.
// Neither function throws or raises.

#import <Foundation/Foundation.h>

#include <exception>

#import "api/exceptions/qor_sdk_sdk_exception.h"
#import "base/qor_sdk_throwable.h"
#include "bridge/failure_inspection.h"

NS_ASSUME_NONNULL_BEGIN

@interface Qor_sdkSdkException (QorPrivate)
// A failure without message and throwable: what every grouping class's init makes.
- (instancetype)qor_initWithoutValues;
@end

namespace qor::objc {

// The exported failure object of `failure` (autoreleased); nil for a null pointer.
Qor_sdkThrowable* _Nullable toObjcFailure(const std::exception_ptr& failure);

// The C++ failure of an exported failure object; null for nil.
std::exception_ptr toCppFailure(Qor_sdkThrowable* _Nullable failure);

// The immortal object of a single-instance kind (NSInvalidArgumentException for another kind).
id singleFailureObject(FailureKind kind);

// What a failure object keeps of its C++ failure; `key` is its registration (null for none).
struct FailureCore {
  std::exception_ptr failure;
  const void* key = nullptr;
};

// Unregisters and deletes a FailureCore (nullptr does nothing); called by the object owning it.
void releaseFailureCore(id owner, void* _Nullable core);

}  // namespace qor::objc

NS_ASSUME_NONNULL_END

// The qualified type name of an exported failure class, in its @implementation.
#define QOR_FAILURE_NAME(dotted)                         \
  +(NSString*)qor_qualifiedName {                        \
    return @"com.halvane.qorsdk.api.exceptions." dotted; \
  }

// A grouping failure class: its name, init (message, throwable and cause nil) and new.
#define QOR_GROUPING_FAILURE(dotted)      \
  QOR_FAILURE_NAME(dotted)                \
  -(instancetype)init {                   \
    return [super qor_initWithoutValues]; \
  }                                       \
  +(instancetype) new {                   \
    return [[self alloc] init];           \
  }

// The accessor of a single-instance failure class, in its @implementation.
#define QOR_SINGLE_FAILURE(accessor, kind)                                   \
  +(BOOL)qor_isFactoryOnly {                                                 \
    return YES;                                                              \
  }                                                                          \
  +(instancetype)accessor {                                                  \
    return ::qor::objc::singleFailureObject(::qor::objc::FailureKind::kind); \
  }
