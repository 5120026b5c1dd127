#import "base/qor_sdk_enum.h"

#import "bridge/base_private.h"
#import "bridge/enum_entries.h"

@implementation Qor_sdkEnum

+ (BOOL)qor_isFactoryOnly {
  return YES;
}

- (instancetype)qor_initWithName:(NSString *)name ordinal:(int32_t)ordinal {
  self = [super init];
  if (self) {
    _name = [name copy];
    _ordinal = ordinal;
  }
  return self;
}

- (void)dealloc {
  [_name release];
  [super dealloc];
}

- (NSString *)name {
  return _name;
}

- (int32_t)ordinal {
  return _ordinal;
}

- (int32_t)compareToOther:(id)other {
  if (![other isKindOfClass:[self class]]) {
    [NSException raise:NSInvalidArgumentException
                format:@"%@ compares only with entries of its own enumeration, not with %@",
                       NSStringFromClass([self class]), NSStringFromClass([other class])];
  }
  return _ordinal - static_cast<Qor_sdkEnum *>(other)->_ordinal;
}

- (NSUInteger)hash {
  return qor::objc::widenHash(_ordinal);
}

- (NSString *)description {
  return _name;
}

@end
