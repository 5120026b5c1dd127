#pragma once

// Failure classes without an exported name, which the host meets only at run time as kinds of
// their nearest exported base. Internal.

#import "api/exceptions/qor_sdk_auth_exception.h"
#import "base/qor_sdk_throwable.h"

NS_ASSUME_NONNULL_BEGIN

// No identity provider is known for an SSO identifier. A record (internal code, message) deriving
// from Qor_sdkAuthException; the internal code is not offered to the host, only shown in the
// text "SsoProviderNotFoundException(internalCode=..., message=...)".
@interface Qor_sdkAuthExceptionSsoExceptionSsoProviderNotFoundException : Qor_sdkAuthException {
 @private
  int32_t _internalCode;
  NSString *_message;
}
- (instancetype)qor_initWithInternalCode:(int32_t)internalCode message:(NSString *)message;
- (int32_t)qor_internalCode;
@property(readonly) NSString *message;
@end

// A failure with no exported class: an internal failure of the SDK, a foreign exception, a
// cancellation. Its text is the failure's own (type name, then ": " and the message).
@interface Qor_sdkUnexportedFailure : Qor_sdkThrowable {
 @private
  NSString *_typeName;
  NSString *_text;
}
- (instancetype)qor_initWithTypeName:(NSString *)typeName
                                text:(NSString *)text
                             message:(NSString *_Nullable)message
                               cause:(Qor_sdkThrowable *_Nullable)cause;
@end

NS_ASSUME_NONNULL_END
