#pragma once

// The C++ side of the facade and the start-up object. Internal: for the surface's Objective-C++
// files and tests.

#import "di/qor_sdk_container.h"
#import "qor_sdk_ios_qor_sdk.h"
#import "sdk/qor_sdk_qor_sdk.h"

#include <memory>

#include "qor/sdk/qor_sdk.h"

NS_ASSUME_NONNULL_BEGIN

@interface Qor_sdkQorSdk (QorPrivate)
// The facade object of `sdk` (autoreleased); `sdk` must not be null.
+ (Qor_sdkQorSdk *)qor_facadeWithSdk:(std::shared_ptr<qor::QorSdk>)sdk;
- (const std::shared_ptr<qor::QorSdk> &)qor_sdk;
// The root container of its composition root as it crosses to Objective-C, the same object on
// every call; it keeps the facade's C++ object alive.
- (Qor_sdkContainer *)qor_rootScope;
@end

@interface Qor_sdkIosQorSdk (QorPrivate)
// The facade the start-up object keeps.
- (Qor_sdkQorSdk *)qor_facade;
@end

NS_ASSUME_NONNULL_END
