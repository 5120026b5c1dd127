#import "core/qor_sdk_hv_result.h"

#import "bridge/base_private.h"
#import "bridge/data_class.h"
#import "core/hv_result_private.h"
#import "core/qor_sdk_errors.h"

namespace {

// A value entering the result: an array is copied, so a host's mutable array stays outside.
id keptValue(id value) {
  // Each class named in code is a lookup by name under this runtime; results are made often.
  static Class const arrayClass = [NSArray class];
  return [value isKindOfClass:arrayClass] ? [value copy] : [value retain];
}

}  // namespace

@implementation Qor_sdkHvResult

+ (BOOL)qor_isFactoryOnly {
  return YES;
}

+ (Qor_sdkHvResult *)qor_successWithValue:(id)value {
  Qor_sdkHvResult *result = qor::objc::createInstance(self);
  result->_qorValue = keptValue(value);
  return [result autorelease];
}

+ (Qor_sdkHvResult *)qor_failureWithException:(Qor_sdkThrowable *)exception {
  Qor_sdkHvResult *result = qor::objc::createInstance(self);
  result->_qorValue = [exception retain];
  result->_qorFailed = YES;
  return [result autorelease];
}

- (void)dealloc {
  [_qorValue release];
  [super dealloc];
}

- (BOOL)isSuccess {
  return !_qorFailed;
}

- (BOOL)isFailure {
  return _qorFailed;
}

- (id)getOrNull {
  return _qorFailed ? nil : _qorValue;
}

- (Qor_sdkThrowable *)exceptionOrNull {
  return _qorFailed ? _qorValue : nil;
}

- (id)getOrThrow {
  if (_qorFailed) {
    NSDictionary *info = [NSDictionary dictionaryWithObject:_qorValue forKey:Qor_sdkFailureKey];
    @throw [NSException exceptionWithName:Qor_sdkHvResultFailureException
                                   reason:[_qorValue description]
                                 userInfo:info];
  }
  return _qorValue;
}

- (id)getOrDefaultDefaultValue:(id)defaultValue {
  return _qorFailed ? defaultValue : _qorValue;
}

- (Qor_sdkHvResult *)onSuccessAction:(void (^)(id))action {
  if (!_qorFailed && action != nullptr) action(_qorValue);
  return self;
}

- (Qor_sdkHvResult *)onFailureAction:(void (^)(Qor_sdkThrowable *))action {
  if (_qorFailed && action != nullptr) action(_qorValue);
  return self;
}

- (Qor_sdkHvResult *)doCopyValue:(id)value {
  return [Qor_sdkHvResult qor_successWithValue:value];
}

// A failure's value is its holder, equal and hashed as the failure it holds.
- (BOOL)isEqual:(id)other {
  if (other == self) return YES;
  if (![other isKindOfClass:[Qor_sdkHvResult class]]) return NO;
  Qor_sdkHvResult *result = other;
  return _qorFailed == result->_qorFailed && qor::objc::valueEquals(_qorValue, result->_qorValue);
}

- (NSUInteger)hash {
  return qor::objc::widenHash(qor::objc::valueHash(_qorValue));
}

- (NSString *)description {
  NSMutableString *text = [NSMutableString stringWithString:@"HvResult(value="];
  if (_qorFailed) [text appendString:@"Failure(exception="];
  qor::objc::appendValueText(text, _qorValue);
  if (_qorFailed) [text appendString:@")"];
  [text appendString:@")"];
  return text;
}

@end

@implementation Qor_sdkHvResultCompanion

+ (NSString *)qor_qualifiedName {
  return @"com.halvane.qorsdk.api.tools.HvResult.Companion";
}

+ (BOOL)qor_isFactoryOnly {
  return YES;
}

+ (Qor_sdkHvResultCompanion *)companion {
  static Qor_sdkHvResultCompanion *const companion =
      qor::objc::createInstance([Qor_sdkHvResultCompanion class]);
  return companion;
}

- (Qor_sdkHvResult *)successValue:(id)value {
  return [Qor_sdkHvResult qor_successWithValue:value];
}

- (Qor_sdkHvResult *)failureException:(Qor_sdkThrowable *)exception {
  if (![exception isKindOfClass:[Qor_sdkThrowable class]]) {
    [NSException raise:NSInvalidArgumentException
                format:@"failureException: needs a Qor_sdkThrowable, got %@",
                       exception == nil ? @"nil" : NSStringFromClass([exception class])];
  }
  return [Qor_sdkHvResult qor_failureWithException:exception];
}

@end
