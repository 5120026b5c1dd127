/*
 * Declares what a failed sign-in puts on the failure side of a result: one record that carries
 * data, and single instances that carry only their identity. Each class here derives from
 * Qor_sdkAuthException, so isKindOfClass: with that class catches them as a group. To narrow
 * further, test for the exact class or compare the pointer with what the class method returns.
 */
#pragma once

// Failures of the sign-in operations (see qor_sdk_sdk_exception.h for the kinds). The single
// instances named after Qor_sdkAuthExceptionUserIdException and Qor_sdkAuthExceptionSsoException
// derive from Qor_sdkAuthException itself: those two classes only group names and have no
// subclasses.

#import "api/exceptions/qor_sdk_feature_exception.h"

// Pointers below are non-null unless marked; the record's throwable is the one exception.
NS_ASSUME_NONNULL_BEGIN

@interface Qor_sdkAuthException : Qor_sdkFeatureException
- (instancetype)init;
+ (instancetype)new;
// init and new are declared again because the root marks them unavailable;
// initWithMessage:throwable: stays unavailable, as Qor_sdkFeatureException left it.
@end

// A sign-in the service refused for a reason without a failure of its own. A record; its
// underlying failure is in throwable only (cause is nil).
@interface Qor_sdkAuthExceptionAuthNotSuccessfulException : Qor_sdkAuthException {
 @private
  int32_t _internalCode;
  NSString *_message;
  Qor_sdkThrowable *_throwable;
}
- (instancetype)initWithInternalCode:(int32_t)internalCode
                             message:(NSString *)message
                           throwable:(Qor_sdkThrowable *_Nullable)throwable;
// The superclass offers a plain init, which would leave the record without its code and message.
QOR_SDK_INIT_UNAVAILABLE
- (Qor_sdkAuthExceptionAuthNotSuccessfulException *)doCopyInternalCode:(int32_t)internalCode
                                                               message:(NSString *)message
                                                             throwable:(Qor_sdkThrowable *_Nullable)
                                                                           throwable;
- (int32_t)component1;
- (NSString *)component2;
- (Qor_sdkThrowable *_Nullable)component3;
@property(readonly) int32_t internalCode;
@property(readonly) NSString *message;
// Answers the record's own field in place of the root's property. Code that follows cause to find
// the origin of a failure stops here, so it has to read throwable as well.
@property(readonly, nullable) Qor_sdkThrowable *throwable;
@end

@interface Qor_sdkAuthExceptionUserIdException : Qor_sdkAuthException
- (instancetype)init;
+ (instancetype)new;
// isKindOfClass: with this class is NO for accountLocked and the other single instances named
// after it; test for those one by one.
@end

@interface Qor_sdkAuthExceptionUserIdExceptionNotSupportLoginException : Qor_sdkAuthException
QOR_SDK_FACTORY_ONLY
+ (Qor_sdkAuthExceptionUserIdExceptionNotSupportLoginException *)notSupportLoginException;
@end

@interface Qor_sdkAuthExceptionUserIdExceptionNotConfiguredUserRoleException : Qor_sdkAuthException
QOR_SDK_FACTORY_ONLY
+ (Qor_sdkAuthExceptionUserIdExceptionNotConfiguredUserRoleException *)
    notConfiguredUserRoleException;
@end

@interface Qor_sdkAuthExceptionUserIdExceptionUserAccessException : Qor_sdkAuthException
QOR_SDK_FACTORY_ONLY
+ (Qor_sdkAuthExceptionUserIdExceptionUserAccessException *)userAccessException;
@end

// The account is locked.
@interface Qor_sdkAuthExceptionUserIdExceptionAccountLocked : Qor_sdkAuthException
QOR_SDK_FACTORY_ONLY
+ (Qor_sdkAuthExceptionUserIdExceptionAccountLocked *)accountLocked;
@end

@interface Qor_sdkAuthExceptionSsoException : Qor_sdkAuthException
- (instancetype)init;
+ (instancetype)new;
// As with the user id group, a handler written against this class misses clientRegisteredException
// and its siblings.
@end

@interface Qor_sdkAuthExceptionSsoExceptionSsoAccessCodeNotFoundOrExpiredException
    : Qor_sdkAuthException
QOR_SDK_FACTORY_ONLY
+ (Qor_sdkAuthExceptionSsoExceptionSsoAccessCodeNotFoundOrExpiredException *)
    ssoAccessCodeNotFoundOrExpiredException;
@end

@interface Qor_sdkAuthExceptionSsoExceptionEmptySsoIdentifierException : Qor_sdkAuthException
QOR_SDK_FACTORY_ONLY
+ (Qor_sdkAuthExceptionSsoExceptionEmptySsoIdentifierException *)emptySsoIdentifierException;
@end

@interface Qor_sdkAuthExceptionSsoExceptionInvalidClientIdentifierException : Qor_sdkAuthException
QOR_SDK_FACTORY_ONLY
+ (Qor_sdkAuthExceptionSsoExceptionInvalidClientIdentifierException *)
    invalidClientIdentifierException;
@end

@interface Qor_sdkAuthExceptionSsoExceptionClientRegisteredException : Qor_sdkAuthException
QOR_SDK_FACTORY_ONLY
+ (Qor_sdkAuthExceptionSsoExceptionClientRegisteredException *)clientRegisteredException;
@end

NS_ASSUME_NONNULL_END
