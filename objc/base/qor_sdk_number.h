#pragma once

// Numbers and Booleans in object form: results such as a user id (Qor_sdkInt) or the answer of
// a feature check (Qor_sdkBoolean), elements of lists, nullable numbers.
//
// Qor_sdkNumber derives from NSNumber and is never made itself. Each of its eleven subclasses
// holds one value of its own type, answers objCType and getValue: for it, and so behaves as an
// NSNumber of that type: every NSNumber accessor, compare: (nil raises
// NSInvalidArgumentException), isEqual: (also against a plain NSNumber of the same value) and
// hash work. A box offers exactly the factory and initializers
// declared here; any other NSNumber factory or initializer raises NSGenericException, for a
// factory "<class> can't be created with <selector>, use properly typed factory", for an
// initializer "<class> can't be initialized with <selector>, use properly typed initialized".
// initWithInteger: (and initWithDouble: of Qor_sdkFloat) convert to the box's type as a C cast
// would.
//
// Immutable; any thread.

#import <Foundation/Foundation.h>

#import "base/qor_sdk_base.h"

NS_ASSUME_NONNULL_BEGIN

@interface Qor_sdkNumber : NSNumber
- (instancetype)init NS_UNAVAILABLE;
+ (instancetype)new NS_UNAVAILABLE;
@end

@interface Qor_sdkBoolean : Qor_sdkNumber {
 @private
  BOOL _value;
}
+ (instancetype)numberWithBool:(BOOL)value;
- (instancetype)initWithBool:(BOOL)value;
@end

@interface Qor_sdkByte : Qor_sdkNumber {
 @private
  signed char _value;
}
+ (instancetype)numberWithChar:(signed char)value;
- (instancetype)initWithChar:(signed char)value;
- (instancetype)initWithInteger:(NSInteger)value;
@end

@interface Qor_sdkShort : Qor_sdkNumber {
 @private
  short _value;
}
+ (instancetype)numberWithShort:(signed short)value;
- (instancetype)initWithShort:(signed short)value;
- (instancetype)initWithInteger:(NSInteger)value;
@end

@interface Qor_sdkInt : Qor_sdkNumber {
 @private
  int _value;
}
+ (instancetype)numberWithInt:(signed int)value;
- (instancetype)initWithInt:(signed int)value;
- (instancetype)initWithInteger:(NSInteger)value;
@end

@interface Qor_sdkLong : Qor_sdkNumber {
 @private
  long long _value;
}
+ (instancetype)numberWithLongLong:(signed long long)value;
- (instancetype)initWithLongLong:(signed long long)value;
- (instancetype)initWithInteger:(NSInteger)value;
@end

@interface Qor_sdkUByte : Qor_sdkNumber {
 @private
  unsigned char _value;
}
+ (instancetype)numberWithUnsignedChar:(unsigned char)value;
- (instancetype)initWithUnsignedChar:(unsigned char)value;
- (instancetype)initWithInteger:(NSInteger)value;
@end

@interface Qor_sdkUShort : Qor_sdkNumber {
 @private
  unsigned short _value;
}
+ (instancetype)numberWithUnsignedShort:(unsigned short)value;
- (instancetype)initWithUnsignedShort:(unsigned short)value;
- (instancetype)initWithInteger:(NSInteger)value;
@end

@interface Qor_sdkUInt : Qor_sdkNumber {
 @private
  unsigned int _value;
}
+ (instancetype)numberWithUnsignedInt:(unsigned int)value;
- (instancetype)initWithUnsignedInt:(unsigned int)value;
- (instancetype)initWithInteger:(NSInteger)value;
@end

@interface Qor_sdkULong : Qor_sdkNumber {
 @private
  unsigned long long _value;
}
+ (instancetype)numberWithUnsignedLongLong:(unsigned long long)value;
- (instancetype)initWithUnsignedLongLong:(unsigned long long)value;
- (instancetype)initWithInteger:(NSInteger)value;
@end

@interface Qor_sdkFloat : Qor_sdkNumber {
 @private
  float _value;
}
+ (instancetype)numberWithFloat:(float)value;
- (instancetype)initWithFloat:(float)value;
- (instancetype)initWithInteger:(NSInteger)value;
- (instancetype)initWithDouble:(double)value;
@end

@interface Qor_sdkDouble : Qor_sdkNumber {
 @private
  double _value;
}
+ (instancetype)numberWithDouble:(double)value;
- (instancetype)initWithDouble:(double)value;
- (instancetype)initWithInteger:(NSInteger)value;
@end

NS_ASSUME_NONNULL_END
