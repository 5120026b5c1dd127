#pragma once

// The failures the SDK hands to the host, as values on the failure side of a result. The host
// tells them apart with isKindOfClass: and recognises a single-instance failure by comparing its
// pointer with what the class method returns.
//
// Kinds of class:
// - the root Qor_sdkSdkException and the grouping classes (init; message, throwable and cause
//   nil): hosts may make them for their own use, the SDK never hands out a bare one;
// - single instances (one object per process, a class method, no initializer); their text is
//   their qualified type name;
// - records with value equality, hash and text over their properties (component1..., doCopy...).
//
// The class a failure derives from follows what it is, not where its name is nested:
// Qor_sdkSdkExceptionNetworkExceptionUnauthorized derives from Qor_sdkSdkException, not from
// Qor_sdkSdkExceptionNetworkException.
//
// The single instances may be used on any thread; every other object belongs to the main thread.

#import "base/qor_sdk_throwable.h"

NS_ASSUME_NONNULL_BEGIN

@interface Qor_sdkSdkException : Qor_sdkThrowable {
 @private
  Qor_sdkThrowable *_qorThrowable;
}
// message and throwable as given; cause is the throwable.
- (instancetype)initWithMessage:(NSString *_Nullable)message
                      throwable:(Qor_sdkThrowable *_Nullable)throwable;
- (instancetype)init NS_UNAVAILABLE;
+ (instancetype)new NS_UNAVAILABLE;
- (instancetype)initWithMessage:(NSString *_Nullable)message NS_UNAVAILABLE;
- (instancetype)initWithCause:(Qor_sdkThrowable *_Nullable)cause NS_UNAVAILABLE;
- (instancetype)initWithMessage:(NSString *_Nullable)message
                          cause:(Qor_sdkThrowable *_Nullable)cause NS_UNAVAILABLE;

// The failure that caused this one; a subclass may answer its own.
@property(readonly, nullable) Qor_sdkThrowable *throwable;
@end

// Any failure the SDK does not recognise, with its message and the original failure. A record.
@interface Qor_sdkSdkExceptionUnknownException : Qor_sdkSdkException
// Non-null here, where the root accepts nil.
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wnullability"
- (instancetype)initWithMessage:(NSString *)message throwable:(Qor_sdkThrowable *)throwable;
#pragma clang diagnostic pop
- (Qor_sdkSdkExceptionUnknownException *)doCopyMessage:(NSString *)message
                                             throwable:(Qor_sdkThrowable *)throwable;
- (NSString *)component1;
- (Qor_sdkThrowable *)component2;
@property(readonly) NSString *message;
@property(readonly) Qor_sdkThrowable *throwable;
@end

@interface Qor_sdkSdkExceptionNetworkException : Qor_sdkSdkException
- (instancetype)init;
+ (instancetype)new;
- (instancetype)initWithMessage:(NSString *_Nullable)message
                      throwable:(Qor_sdkThrowable *_Nullable)throwable NS_UNAVAILABLE;
@end

@interface Qor_sdkSdkExceptionNetworkExceptionTimeoutException : Qor_sdkSdkExceptionNetworkException
QOR_SDK_FACTORY_ONLY
+ (Qor_sdkSdkExceptionNetworkExceptionTimeoutException *)timeoutException;
@end

@interface Qor_sdkSdkExceptionNetworkExceptionConnectionException
    : Qor_sdkSdkExceptionNetworkException
QOR_SDK_FACTORY_ONLY
+ (Qor_sdkSdkExceptionNetworkExceptionConnectionException *)connectionException;
@end

@interface Qor_sdkSdkExceptionNetworkExceptionEmptyResponseException
    : Qor_sdkSdkExceptionNetworkException
QOR_SDK_FACTORY_ONLY
+ (Qor_sdkSdkExceptionNetworkExceptionEmptyResponseException *)emptyResponseException;
@end

// An HTTP status the service answered with. A record; message and throwable are nil.
@interface Qor_sdkSdkExceptionNetworkExceptionHttpStatusException
    : Qor_sdkSdkExceptionNetworkException {
 @private
  int32_t _httpStatus;
}
- (instancetype)initWithHttpStatus:(int32_t)httpStatus;
QOR_SDK_INIT_UNAVAILABLE
- (Qor_sdkSdkExceptionNetworkExceptionHttpStatusException *)doCopyHttpStatus:(int32_t)httpStatus;
- (int32_t)component1;
@property(readonly) int32_t httpStatus;
@end

// An error document of the service. A record; throwable and cause are nil.
@interface Qor_sdkSdkExceptionNetworkExceptionResponseException
    : Qor_sdkSdkExceptionNetworkException {
 @private
  int32_t _httpStatus;
  int32_t _internalCode;
  NSString *_message;
}
- (instancetype)initWithHttpStatus:(int32_t)httpStatus
                      internalCode:(int32_t)internalCode
                           message:(NSString *)message;
QOR_SDK_INIT_UNAVAILABLE
- (Qor_sdkSdkExceptionNetworkExceptionResponseException *)doCopyHttpStatus:(int32_t)httpStatus
                                                              internalCode:(int32_t)internalCode
                                                                   message:(NSString *)message;
- (int32_t)component1;
- (int32_t)component2;
- (NSString *)component3;
@property(readonly) int32_t httpStatus;
@property(readonly) int32_t internalCode;
@property(readonly) NSString *message;
@end

// The service refused the user's authorization. Nested with the network failures but derived
// from Qor_sdkSdkException itself.
@interface Qor_sdkSdkExceptionNetworkExceptionUnauthorized : Qor_sdkSdkException
QOR_SDK_FACTORY_ONLY
+ (Qor_sdkSdkExceptionNetworkExceptionUnauthorized *)unauthorized;
@end

@interface Qor_sdkSdkExceptionCacheException : Qor_sdkSdkException
- (instancetype)init;
+ (instancetype)new;
- (instancetype)initWithMessage:(NSString *_Nullable)message
                      throwable:(Qor_sdkThrowable *_Nullable)throwable NS_UNAVAILABLE;
@end

@interface Qor_sdkSdkExceptionCacheExceptionNoDataException : Qor_sdkSdkExceptionCacheException
QOR_SDK_FACTORY_ONLY
+ (Qor_sdkSdkExceptionCacheExceptionNoDataException *)noDataException;
@end

NS_ASSUME_NONNULL_END
