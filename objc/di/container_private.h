#pragma once

// The C++ container behind a Qor_sdkContainer. Internal.

#import "di/qor_sdk_container.h"

#include <memory>

#include "qor/di/container/container.h"

NS_ASSUME_NONNULL_BEGIN

@interface Qor_sdkContainer (QorPrivate)
// A new object for `container` (autoreleased), which it keeps alive; `container` must not be
// null.
+ (Qor_sdkContainer *)qor_containerWith:(std::shared_ptr<const qor::di::Container>)container;
- (const std::shared_ptr<const qor::di::Container> &)qor_container;
@end

NS_ASSUME_NONNULL_END
