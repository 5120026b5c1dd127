#import "api/exceptions/qor_sdk_auth_exception.h"

#import "bridge/base_private.h"
#import "bridge/data_class.h"
#import "bridge/failures.h"

namespace {

const qor::objc::DataClassShape &authNotSuccessfulShape() {
  static const qor::objc::DataClassShape shape{
      "AuthNotSuccessfulException",
      {qor::objc::int32Property("internalCode", @selector(internalCode)),
       qor::objc::objectProperty("message", @selector(message)),
       qor::objc::objectProperty("throwable", @selector(throwable))}};
  return shape;
}

}  // namespace

@implementation Qor_sdkAuthException

QOR_GROUPING_FAILURE("AuthException")

@end

@implementation Qor_sdkAuthExceptionAuthNotSuccessfulException

QOR_FAILURE_NAME("AuthException.AuthNotSuccessfulException")
QOR_DATA_CLASS(authNotSuccessfulShape())

- (instancetype)initWithInternalCode:(int32_t)internalCode
                             message:(NSString *)message
                           throwable:(Qor_sdkThrowable *)throwable {
  self = [super init];
  if (self) {
    _internalCode = internalCode;
    _message = [message copy];
    _throwable = [throwable retain];
  }
  return self;
}

- (void)dealloc {
  [_throwable release];
  [_message release];
  [super dealloc];
}

- (Qor_sdkAuthExceptionAuthNotSuccessfulException *)doCopyInternalCode:(int32_t)internalCode
                                                               message:(NSString *)message
                                                             throwable:
                                                                 (Qor_sdkThrowable *)throwable {
  return [[[Qor_sdkAuthExceptionAuthNotSuccessfulException alloc] initWithInternalCode:internalCode
                                                                               message:message
                                                                             throwable:throwable]
      autorelease];
}

- (int32_t)component1 {
  return [self internalCode];
}

- (NSString *)component2 {
  return [self message];
}

- (Qor_sdkThrowable *)component3 {
  return [self throwable];
}

- (int32_t)internalCode {
  return _internalCode;
}

- (NSString *)message {
  return _message;
}

- (Qor_sdkThrowable *)throwable {
  return _throwable;
}

@end

@implementation Qor_sdkAuthExceptionUserIdException

QOR_GROUPING_FAILURE("AuthException.UserIdException")

@end

@implementation Qor_sdkAuthExceptionUserIdExceptionNotSupportLoginException
QOR_FAILURE_NAME("AuthException.UserIdException.NotSupportLoginException")
QOR_SINGLE_FAILURE(notSupportLoginException, kNotSupportLogin)
@end

@implementation Qor_sdkAuthExceptionUserIdExceptionNotConfiguredUserRoleException
QOR_FAILURE_NAME("AuthException.UserIdException.NotConfiguredUserRoleException")
QOR_SINGLE_FAILURE(notConfiguredUserRoleException, kNotConfiguredUserRole)
@end

@implementation Qor_sdkAuthExceptionUserIdExceptionUserAccessException
QOR_FAILURE_NAME("AuthException.UserIdException.UserAccessException")
QOR_SINGLE_FAILURE(userAccessException, kUserAccess)
@end

@implementation Qor_sdkAuthExceptionUserIdExceptionAccountLocked
QOR_FAILURE_NAME("AuthException.UserIdException.AccountLocked")
QOR_SINGLE_FAILURE(accountLocked, kAccountLocked)
@end

@implementation Qor_sdkAuthExceptionSsoException

QOR_GROUPING_FAILURE("AuthException.SsoException")

@end

@implementation Qor_sdkAuthExceptionSsoExceptionSsoAccessCodeNotFoundOrExpiredException
QOR_FAILURE_NAME("AuthException.SsoException.SsoAccessCodeNotFoundOrExpiredException")
QOR_SINGLE_FAILURE(ssoAccessCodeNotFoundOrExpiredException, kSsoAccessCodeNotFoundOrExpired)
@end

@implementation Qor_sdkAuthExceptionSsoExceptionEmptySsoIdentifierException
QOR_FAILURE_NAME("AuthException.SsoException.EmptySsoIdentifierException")
QOR_SINGLE_FAILURE(emptySsoIdentifierException, kEmptySsoIdentifier)
@end

@implementation Qor_sdkAuthExceptionSsoExceptionInvalidClientIdentifierException
QOR_FAILURE_NAME("AuthException.SsoException.InvalidClientIdentifierException")
QOR_SINGLE_FAILURE(invalidClientIdentifierException, kInvalidClientIdentifier)
@end

@implementation Qor_sdkAuthExceptionSsoExceptionClientRegisteredException
QOR_FAILURE_NAME("AuthException.SsoException.ClientRegisteredException")
QOR_SINGLE_FAILURE(clientRegisteredException, kClientRegistered)
@end
