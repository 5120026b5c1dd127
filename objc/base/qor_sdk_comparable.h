#pragma once

// Objects with a natural order (the enumeration entries): compareToOther: is negative, zero or
// positive as the receiver sorts before, with or after `other`.

#import <Foundation/Foundation.h>

NS_ASSUME_NONNULL_BEGIN

@protocol Qor_sdkComparable
@required
- (int32_t)compareToOther:(id)other;
@end

NS_ASSUME_NONNULL_END
