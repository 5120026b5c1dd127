#import "bridge/hidden_failures.h"

#import "bridge/data_class.h"
#import "bridge/failures.h"
#import "bridge/throwable_private.h"

namespace {

const qor::objc::DataClassShape &notFoundShape() {
  static const qor::objc::DataClassShape shape{
      "SsoProviderNotFoundException",
      {qor::objc::int32Property("internalCode", @selector(qor_internalCode)),
       qor::objc::objectProperty("message", @selector(message))}};
  return shape;
}

}  // namespace

@implementation Qor_sdkAuthExceptionSsoExceptionSsoProviderNotFoundException

QOR_FAILURE_NAME("AuthException.SsoException.SsoProviderNotFoundException")
QOR_DATA_CLASS(notFoundShape())

- (instancetype)qor_initWithInternalCode:(int32_t)internalCode message:(NSString *)message {
  self = [super init];
  if (self) {
    _internalCode = internalCode;
    _message = [message copy];
  }
  return self;
}

- (void)dealloc {
  [_message release];
  [super dealloc];
}

- (int32_t)qor_internalCode {
  return _internalCode;
}

- (NSString *)message {
  return _message;
}

@end

@implementation Qor_sdkUnexportedFailure

- (instancetype)qor_initWithTypeName:(NSString *)typeName
                                text:(NSString *)text
                             message:(NSString *)message
                               cause:(Qor_sdkThrowable *)cause {
  self = [super initWithMessage:message cause:cause];
  if (self) {
    _typeName = [typeName copy];
    _text = [text copy];
  }
  return self;
}

- (void)dealloc {
  [_text release];
  [_typeName release];
  [super dealloc];
}

- (NSString *)qor_typeName {
  return _typeName;
}

- (NSString *)description {
  return _text;
}

@end
