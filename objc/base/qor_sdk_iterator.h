#pragma once

// A one-pass walk over the elements of a Qor_sdkArray, in index order. next raises
// NSRangeException when hasNext is NO.

#import <Foundation/Foundation.h>

NS_ASSUME_NONNULL_BEGIN

@protocol Qor_sdkIterator
@required
- (BOOL)hasNext;
- (id _Nullable)next;
@end

NS_ASSUME_NONNULL_END
