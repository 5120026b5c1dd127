#pragma once

// What a stream (Qor_sdkFlow) hands its values to, one at a time: the stream waits until the
// completion handler of emitValue:completionHandler: is called, exactly once, with
// (the unit instance or nil, nil) to take the next value, or with (nil, an NSError) to end the
// collection with that failure. Main thread: emitValue:completionHandler: is sent there and
// its completion handler belongs there.

#import <Foundation/Foundation.h>

#import "base/qor_sdk_unit.h"

NS_ASSUME_NONNULL_BEGIN

@protocol Qor_sdkFlowCollector
@required
- (void)emitValue:(id _Nullable)value
    completionHandler:
        (void (^)(Qor_sdkUnit *_Nullable result, NSError *_Nullable error))completionHandler;
@end

NS_ASSUME_NONNULL_END
