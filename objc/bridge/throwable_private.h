#pragma once

// What the bridge keeps in a failure object. Internal.

#import "base/qor_sdk_throwable.h"

NS_ASSUME_NONNULL_BEGIN

@interface Qor_sdkThrowable (QorPrivate)
// The C++ failure this object stands for (a FailureCore, see failures.h); the object owns it.
- (void)qor_setCore:(void *)core;
- (void *_Nullable)qor_core;
// The qualified type name its text begins with.
- (NSString *)qor_typeName;
@end

NS_ASSUME_NONNULL_END
