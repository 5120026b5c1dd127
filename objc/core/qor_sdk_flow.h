#pragma once

// A cold stream of values: nothing happens until it is collected, and each collection is a
// fresh one. collectCollector:completionHandler: hands every value to `collector` in order,
// taking the next only once the collector has answered the last, and calls the completion
// handler exactly once when the collection ends: (the unit instance, nil) when the stream ended,
// (nil, an NSError) when it failed (core/qor_sdk_errors.h). The SDK's own streams follow cached
// rows and never end on their own, so their completion handler is called only on failure.
// Main thread only: a call from another thread raises NSGenericException.

#import <Foundation/Foundation.h>

#import "base/qor_sdk_unit.h"
#import "core/qor_sdk_flow_collector.h"

NS_ASSUME_NONNULL_BEGIN

@protocol Qor_sdkFlow
@required
- (void)collectCollector:(id<Qor_sdkFlowCollector>)collector
       completionHandler:
           (void (^)(Qor_sdkUnit *_Nullable result, NSError *_Nullable error))completionHandler;
@end

NS_ASSUME_NONNULL_END
