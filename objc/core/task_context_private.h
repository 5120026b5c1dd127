#pragma once

// The task scope behind a Qor_sdkTaskContext. Internal.

#import "core/qor_sdk_task_scope.h"
#include "objc/core/task_scope.h"

NS_ASSUME_NONNULL_BEGIN

namespace qor::objc {

// A new context (autoreleased) owning a new task scope.
Qor_sdkTaskContext* makeTaskContext();

// The scope a context owns; it lives as long as the context.
TaskScope& scopeOf(Qor_sdkTaskContext* context);

}  // namespace qor::objc

NS_ASSUME_NONNULL_END
