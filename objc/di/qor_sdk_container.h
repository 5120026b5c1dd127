#pragma once

// Qor_sdkContainer: the SDK's dependency container as it crosses to Objective-C, the one
// argument Qor_sdkMigrationComponent accepts. No exported operation hands one to the host; the
// SDK makes them (+alloc raises). It has no members of its own and keeps its container alive.
// Equality, hash and text are identity's (Qor_sdkBase). Main thread.

#import "base/qor_sdk_base.h"

NS_ASSUME_NONNULL_BEGIN

@interface Qor_sdkContainer : Qor_sdkBase {
 @private
  void *_qorCore;
}
QOR_SDK_FACTORY_ONLY
@end

NS_ASSUME_NONNULL_END
