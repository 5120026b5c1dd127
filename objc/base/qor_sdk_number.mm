#import "base/qor_sdk_number.h"

#include <objc/runtime.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

[[noreturn]] void refuseFactory(Class cls, SEL selector) {
  @throw [NSException
      exceptionWithName:NSGenericException
                 reason:[NSString stringWithFormat:
                                      @"%@ can't be created with %s, use properly typed factory",
                                      NSStringFromClass(cls), sel_getName(selector)]
               userInfo:nil];
}

// An initializer that refuses gives up the object +alloc made.
[[noreturn]] void refuseInitializer(id object, SEL selector) {
  NSString* reason =
      [NSString stringWithFormat:@"%@ can't be initialized with %s, use properly typed initialized",
                                 NSStringFromClass([object class]), sel_getName(selector)];
  [object release];
  @throw [NSException exceptionWithName:NSGenericException reason:reason userInfo:nil];
}

// A box's value read through objCType and getValue:, widened to one of three forms.
struct Value {
  enum class Form { kSigned, kUnsigned, kFloating } form = Form::kSigned;
  long long whole = 0;
  unsigned long long natural = 0;
  double real = 0;
};

template <class T>
Value readAs(NSNumber* number, Value::Form form) {
  T raw{};
  [number getValue:&raw];
  Value value;
  value.form = form;
  if constexpr (std::is_floating_point_v<T>) {
    value.real = raw;
  } else if constexpr (std::is_signed_v<T>) {
    value.whole = raw;
  } else {
    value.natural = raw;
  }
  return value;
}

Value valueOf(NSNumber* number) {
  using Form = Value::Form;
  switch ([number objCType][0]) {
    case 'c':
      return readAs<signed char>(number, Form::kSigned);
    case 's':
      return readAs<short>(number, Form::kSigned);
    case 'i':
      return readAs<int>(number, Form::kSigned);
    case 'l':
      return readAs<long>(number, Form::kSigned);
    case 'q':
      return readAs<long long>(number, Form::kSigned);
    case 'C':
      return readAs<unsigned char>(number, Form::kUnsigned);
    case 'B':
      return readAs<bool>(number, Form::kUnsigned);
    case 'S':
      return readAs<unsigned short>(number, Form::kUnsigned);
    case 'I':
      return readAs<unsigned int>(number, Form::kUnsigned);
    case 'L':
      return readAs<unsigned long>(number, Form::kUnsigned);
    case 'Q':
      return readAs<unsigned long long>(number, Form::kUnsigned);
    case 'f':
      return readAs<float>(number, Form::kFloating);
    case 'd':
      return readAs<double>(number, Form::kFloating);
    default:
      return {};
  }
}

// The value as T, as a C cast would give it; a real number outside T's range is clamped (and NaN
// is 0) instead of being undefined.
template <class T>
T as(const Value& value) {
  switch (value.form) {
    case Value::Form::kSigned:
      return static_cast<T>(value.whole);
    case Value::Form::kUnsigned:
      return static_cast<T>(value.natural);
    case Value::Form::kFloating:
      if constexpr (std::is_floating_point_v<T>) {
        return static_cast<T>(value.real);
      } else {
        if (std::isnan(value.real)) return 0;
        constexpr double kLow = static_cast<double>(std::numeric_limits<T>::lowest());
        constexpr double kHigh = static_cast<double>(std::numeric_limits<T>::max());
        if (value.real <= kLow) return std::numeric_limits<T>::lowest();
        if (value.real >= kHigh) return std::numeric_limits<T>::max();
        return static_cast<T>(value.real);
      }
  }
  return 0;
}

NSComparisonResult order(bool less, bool greater) {
  return less ? NSOrderedAscending : greater ? NSOrderedDescending : NSOrderedSame;
}

NSComparisonResult compareValues(const Value& a, const Value& b) {
  using Form = Value::Form;
  if (a.form == Form::kFloating || b.form == Form::kFloating) {
    const double x = as<double>(a);
    const double y = as<double>(b);
    return order(x<y, x> y);
  }
  if (a.form == Form::kSigned && b.form == Form::kSigned) {
    return order(a.whole<b.whole, a.whole> b.whole);
  }
  if (a.form == Form::kUnsigned && b.form == Form::kUnsigned) {
    return order(a.natural<b.natural, a.natural> b.natural);
  }
  // One signed, one unsigned: a negative value is the smaller one.
  if (a.form == Form::kSigned) {
    if (a.whole < 0) return NSOrderedAscending;
    const auto x = static_cast<unsigned long long>(a.whole);
    return order(x<b.natural, x> b.natural);
  }
  if (b.whole < 0) return NSOrderedDescending;
  const auto y = static_cast<unsigned long long>(b.whole);
  return order(a.natural<y, a.natural> y);
}

bool isNaN(const Value& value) {
  return value.form == Value::Form::kFloating && std::isnan(value.real);
}

}  // namespace

@interface Qor_sdkNumber (QorBox)
- (instancetype)qor_initBox;
@end

// Every NSNumber factory and initializer, refused; each box re-enables its own.
#define QOR_REFUSE(Part, Type)                 \
  +(NSNumber*)numberWith##Part : (Type)value { \
    (void)value;                               \
    refuseFactory(self, _cmd);                 \
  }                                            \
  -(id)initWith##Part : (Type)value {          \
    (void)value;                               \
    refuseInitializer(self, _cmd);             \
  }

@implementation Qor_sdkNumber

QOR_REFUSE(Bool, BOOL)
QOR_REFUSE(Char, signed char)
QOR_REFUSE(Double, double)
QOR_REFUSE(Float, float)
QOR_REFUSE(Int, signed int)
QOR_REFUSE(Long, signed long)
QOR_REFUSE(LongLong, signed long long)
QOR_REFUSE(Short, signed short)
QOR_REFUSE(UnsignedChar, unsigned char)
QOR_REFUSE(UnsignedInt, unsigned int)
QOR_REFUSE(UnsignedLong, unsigned long)
QOR_REFUSE(UnsignedLongLong, unsigned long long)
QOR_REFUSE(UnsignedShort, unsigned short)
QOR_REFUSE(Integer, NSInteger)
QOR_REFUSE(UnsignedInteger, NSUInteger)

- (instancetype)init {
  refuseInitializer(self, _cmd);
}

- (instancetype)qor_initBox {
  return [super init];
}

- (id)copyWithZone:(NSZone*)zone {
  (void)zone;
  return [self retain];
}

- (BOOL)boolValue {
  const Value value = valueOf(self);
  switch (value.form) {
    case Value::Form::kSigned:
      return value.whole != 0;
    case Value::Form::kUnsigned:
      return value.natural != 0;
    case Value::Form::kFloating:
      return value.real != 0;
  }
  return NO;
}

- (signed char)charValue {
  return as<signed char>(valueOf(self));
}
- (short)shortValue {
  return as<short>(valueOf(self));
}
- (int)intValue {
  return as<int>(valueOf(self));
}
- (long)longValue {
  return as<long>(valueOf(self));
}
- (long long)longLongValue {
  return as<long long>(valueOf(self));
}
- (NSInteger)integerValue {
  return as<NSInteger>(valueOf(self));
}
- (unsigned char)unsignedCharValue {
  return as<unsigned char>(valueOf(self));
}
- (unsigned short)unsignedShortValue {
  return as<unsigned short>(valueOf(self));
}
- (unsigned int)unsignedIntValue {
  return as<unsigned int>(valueOf(self));
}
- (unsigned long)unsignedLongValue {
  return as<unsigned long>(valueOf(self));
}
- (unsigned long long)unsignedLongLongValue {
  return as<unsigned long long>(valueOf(self));
}
- (NSUInteger)unsignedIntegerValue {
  return as<NSUInteger>(valueOf(self));
}
- (float)floatValue {
  return as<float>(valueOf(self));
}
- (double)doubleValue {
  return as<double>(valueOf(self));
}

- (NSString*)stringValue {
  return [self descriptionWithLocale:nil];
}

- (NSString*)description {
  return [self descriptionWithLocale:nil];
}

- (NSString*)descriptionWithLocale:(id)locale {
  (void)locale;
  const Value value = valueOf(self);
  switch (value.form) {
    case Value::Form::kSigned:
      return [NSString stringWithFormat:@"%lld", value.whole];
    case Value::Form::kUnsigned:
      return [NSString stringWithFormat:@"%llu", value.natural];
    case Value::Form::kFloating:
      return
          [NSString stringWithFormat:[self objCType][0] == 'f' ? @"%0.7g" : @"%0.16g", value.real];
  }
  return @"";
}

- (NSComparisonResult)compare:(NSNumber*)other {
  // As NSNumber's own: nil is the caller's error, not a value to read.
  if (other == nil) [NSException raise:NSInvalidArgumentException format:@"compare: got nil"];
  return compareValues(valueOf(self), valueOf(other));
}

- (BOOL)isEqualToNumber:(NSNumber*)other {
  if (other == nil) return NO;
  const Value mine = valueOf(self);
  const Value theirs = valueOf(other);
  if (isNaN(mine) || isNaN(theirs)) return NO;
  return compareValues(mine, theirs) == NSOrderedSame;
}

- (BOOL)isEqual:(id)other {
  return other == self || ([other isKindOfClass:[NSNumber class]] && [self isEqualToNumber:other]);
}

// Equal numbers hash alike whatever their type, as plain NSNumbers do here: the value as a whole
// number, its lower 32 bits.
- (NSUInteger)hash {
  const double real = [self doubleValue];
  if (!(real > -9.2e18 && real < 9.2e18)) return 0;
  return static_cast<uint32_t>(static_cast<int64_t>(real));
}

@end

#define QOR_BOX(Type, Part)                                   \
  +(instancetype)numberWith##Part : (Type)value {             \
    return [[[self alloc] initWith##Part:value] autorelease]; \
  }                                                           \
  -(instancetype)initWith##Part : (Type)value {               \
    self = [super qor_initBox];                               \
    if (self) _value = value;                                 \
    return self;                                              \
  }                                                           \
  -(const char*)objCType {                                    \
    return @encode(decltype(_value));                         \
  }                                                           \
  -(void)getValue : (void*)buffer {                           \
    std::memcpy(buffer, &_value, sizeof _value);              \
  }

#define QOR_INIT_WITH_INTEGER(Part, Type)                  \
  -(instancetype)initWithInteger : (NSInteger)value {      \
    return [self initWith##Part:static_cast<Type>(value)]; \
  }

@implementation Qor_sdkBoolean
QOR_BOX(BOOL, Bool)
@end

@implementation Qor_sdkByte
QOR_BOX(signed char, Char)
QOR_INIT_WITH_INTEGER(Char, signed char)
@end

@implementation Qor_sdkShort
QOR_BOX(signed short, Short)
QOR_INIT_WITH_INTEGER(Short, signed short)
@end

@implementation Qor_sdkInt
QOR_BOX(signed int, Int)
QOR_INIT_WITH_INTEGER(Int, signed int)
@end

@implementation Qor_sdkLong
QOR_BOX(signed long long, LongLong)
QOR_INIT_WITH_INTEGER(LongLong, signed long long)
@end

@implementation Qor_sdkUByte
QOR_BOX(unsigned char, UnsignedChar)
QOR_INIT_WITH_INTEGER(UnsignedChar, unsigned char)
@end

@implementation Qor_sdkUShort
QOR_BOX(unsigned short, UnsignedShort)
QOR_INIT_WITH_INTEGER(UnsignedShort, unsigned short)
@end

@implementation Qor_sdkUInt
QOR_BOX(unsigned int, UnsignedInt)
QOR_INIT_WITH_INTEGER(UnsignedInt, unsigned int)
@end

@implementation Qor_sdkULong
QOR_BOX(unsigned long long, UnsignedLongLong)
QOR_INIT_WITH_INTEGER(UnsignedLongLong, unsigned long long)
@end

@implementation Qor_sdkFloat
QOR_BOX(float, Float)
QOR_INIT_WITH_INTEGER(Float, float)
- (instancetype)initWithDouble:(double)value {
  return [self initWithFloat:static_cast<float>(value)];
}
@end

@implementation Qor_sdkDouble
QOR_BOX(double, Double)
QOR_INIT_WITH_INTEGER(Double, double)
@end
