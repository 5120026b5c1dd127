#import "api/exceptions/qor_sdk_sdk_exception.h"

#import "bridge/base_private.h"
#import "bridge/data_class.h"
#import "bridge/failures.h"

using qor::objc::DataClassShape;
using qor::objc::int32Property;
using qor::objc::objectProperty;

@implementation Qor_sdkSdkException

QOR_FAILURE_NAME("SdkException")

- (instancetype)initWithMessage:(NSString *)message throwable:(Qor_sdkThrowable *)throwable {
  self = [super initWithMessage:message cause:throwable];
  if (self) _qorThrowable = [throwable retain];
  return self;
}

- (instancetype)qor_initWithoutValues {
  return [self initWithMessage:nil throwable:nil];
}

- (void)dealloc {
  [_qorThrowable release];
  [super dealloc];
}

- (Qor_sdkThrowable *)throwable {
  return _qorThrowable;
}

@end

namespace {

const DataClassShape &unknownShape() {
  static const DataClassShape shape{"UnknownException",
                                    {objectProperty("message", @selector(message)),
                                     objectProperty("throwable", @selector(throwable))}};
  return shape;
}

const DataClassShape &httpStatusShape() {
  static const DataClassShape shape{"HttpStatusException",
                                    {int32Property("httpStatus", @selector(httpStatus))}};
  return shape;
}

const DataClassShape &responseShape() {
  static const DataClassShape shape{"ResponseException",
                                    {int32Property("httpStatus", @selector(httpStatus)),
                                     int32Property("internalCode", @selector(internalCode)),
                                     objectProperty("message", @selector(message))}};
  return shape;
}

}  // namespace

@implementation Qor_sdkSdkExceptionUnknownException

QOR_FAILURE_NAME("SdkException.UnknownException")
QOR_DATA_CLASS(unknownShape())

// Kept by the root: message, throwable and cause are the two values given.
@dynamic message, throwable;

- (instancetype)initWithMessage:(NSString *)message throwable:(Qor_sdkThrowable *)throwable {
  return [super initWithMessage:message throwable:throwable];
}

- (Qor_sdkSdkExceptionUnknownException *)doCopyMessage:(NSString *)message
                                             throwable:(Qor_sdkThrowable *)throwable {
  return [[[Qor_sdkSdkExceptionUnknownException alloc] initWithMessage:message
                                                             throwable:throwable] autorelease];
}

- (NSString *)component1 {
  return [self message];
}

- (Qor_sdkThrowable *)component2 {
  return [self throwable];
}

@end

@implementation Qor_sdkSdkExceptionNetworkException

QOR_GROUPING_FAILURE("SdkException.NetworkException")

@end

@implementation Qor_sdkSdkExceptionNetworkExceptionTimeoutException
QOR_FAILURE_NAME("SdkException.NetworkException.TimeoutException")
QOR_SINGLE_FAILURE(timeoutException, kTimeout)
@end

@implementation Qor_sdkSdkExceptionNetworkExceptionConnectionException
QOR_FAILURE_NAME("SdkException.NetworkException.ConnectionException")
QOR_SINGLE_FAILURE(connectionException, kConnection)
@end

@implementation Qor_sdkSdkExceptionNetworkExceptionEmptyResponseException
QOR_FAILURE_NAME("SdkException.NetworkException.EmptyResponseException")
QOR_SINGLE_FAILURE(emptyResponseException, kEmptyResponse)
@end

@implementation Qor_sdkSdkExceptionNetworkExceptionHttpStatusException

QOR_FAILURE_NAME("SdkException.NetworkException.HttpStatusException")
QOR_DATA_CLASS(httpStatusShape())

- (instancetype)initWithHttpStatus:(int32_t)httpStatus {
  self = [super init];
  if (self) _httpStatus = httpStatus;
  return self;
}

- (Qor_sdkSdkExceptionNetworkExceptionHttpStatusException *)doCopyHttpStatus:(int32_t)httpStatus {
  return [[[Qor_sdkSdkExceptionNetworkExceptionHttpStatusException alloc]
      initWithHttpStatus:httpStatus] autorelease];
}

- (int32_t)component1 {
  return [self httpStatus];
}

- (int32_t)httpStatus {
  return _httpStatus;
}

@end

@implementation Qor_sdkSdkExceptionNetworkExceptionResponseException

QOR_FAILURE_NAME("SdkException.NetworkException.ResponseException")
QOR_DATA_CLASS(responseShape())

- (instancetype)initWithHttpStatus:(int32_t)httpStatus
                      internalCode:(int32_t)internalCode
                           message:(NSString *)message {
  self = [super init];
  if (self) {
    _httpStatus = httpStatus;
    _internalCode = internalCode;
    _message = [message copy];
  }
  return self;
}

- (void)dealloc {
  [_message release];
  [super dealloc];
}

- (Qor_sdkSdkExceptionNetworkExceptionResponseException *)doCopyHttpStatus:(int32_t)httpStatus
                                                              internalCode:(int32_t)internalCode
                                                                   message:(NSString *)message {
  return [[[Qor_sdkSdkExceptionNetworkExceptionResponseException alloc]
      initWithHttpStatus:httpStatus
            internalCode:internalCode
                 message:message] autorelease];
}

- (int32_t)component1 {
  return [self httpStatus];
}

- (int32_t)component2 {
  return [self internalCode];
}

- (NSString *)component3 {
  return [self message];
}

- (int32_t)httpStatus {
  return _httpStatus;
}

- (int32_t)internalCode {
  return _internalCode;
}

- (NSString *)message {
  return _message;
}

@end

@implementation Qor_sdkSdkExceptionNetworkExceptionUnauthorized
QOR_FAILURE_NAME("SdkException.NetworkException.Unauthorized")
QOR_SINGLE_FAILURE(unauthorized, kUnauthorized)
@end

@implementation Qor_sdkSdkExceptionCacheException

QOR_GROUPING_FAILURE("SdkException.CacheException")

@end

@implementation Qor_sdkSdkExceptionCacheExceptionNoDataException
QOR_FAILURE_NAME("SdkException.CacheException.NoDataException")
QOR_SINGLE_FAILURE(noDataException, kNoData)
@end
