#import "data/qor_sdk_record_descriptor.h"

#import "bridge/base_private.h"
#import "bridge/data/json_serializer_impl.h"

@implementation Qor_sdkRecordDescriptor

+ (BOOL)qor_isFactoryOnly {
  return YES;
}

- (instancetype)qor_initWithSerialName:(NSString *)serialName
                                  keys:(NSArray<NSString *> *)keys
                              optional:(NSArray<NSNumber *> *)optional {
  self = [super init];
  if (self) {
    _serialName = [serialName copy];
    _keys = [keys copy];
    _optional = [optional copy];
  }
  return self;
}

- (void)dealloc {
  [_optional release];
  [_keys release];
  [_serialName release];
  [super dealloc];
}

- (NSString *)serialName {
  return _serialName;
}

- (int32_t)elementCount {
  return static_cast<int32_t>([_keys count]);
}

- (NSUInteger)checkedIndex:(int32_t)index {
  if (index < 0 || index >= [self elementCount]) {
    [NSException raise:NSRangeException
                format:@"element index %d is outside 0..%d", index, [self elementCount] - 1];
  }
  return static_cast<NSUInteger>(index);
}

- (NSString *)elementKeyIndex:(int32_t)index {
  return [_keys objectAtIndex:[self checkedIndex:index]];
}

- (BOOL)isElementOptionalIndex:(int32_t)index {
  return [[_optional objectAtIndex:[self checkedIndex:index]] boolValue];
}

@end
