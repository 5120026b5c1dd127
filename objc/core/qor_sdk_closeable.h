#pragma once

// Something that can be stopped: the SDK hands one out for each watch of a stream
// (Qor_sdkHvFlow's watchBlock:). close is idempotent; once it returns, the watch calls its block
// no more, also when close is called from inside the block. Main thread: on any other thread
// close raises NSGenericException and stops nothing.

#import <Foundation/Foundation.h>

NS_ASSUME_NONNULL_BEGIN

@protocol Qor_sdkCloseable
@required
- (void)close;
@end

NS_ASSUME_NONNULL_END
