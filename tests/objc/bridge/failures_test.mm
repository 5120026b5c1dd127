#import <Foundation/Foundation.h>
#include <gtest/gtest.h>

#include <exception>
#include <string>

#import "bridge/failures.h"
#import "bridge/hidden_failures.h"
#import "objc/support/cpp_failures.h"
#import "objc/support/objc_test.h"
#import "qor_sdk.h"

using qor::objc::FailureKind;
using qor::objc::toCppFailure;
using qor::objc::toObjcFailure;
using qor::objc::testing::str;
namespace t = qor::objc::testing;

// A host's failure that answers its own throwable.
@interface HostUnknownException : Qor_sdkSdkExceptionUnknownException
@end

@implementation HostUnknownException
- (Qor_sdkThrowable*)throwable {
  return [Qor_sdkSdkExceptionNetworkExceptionConnectionException connectionException];
}
@end

namespace {

class Failures : public t::ObjcTest {};

}  // namespace

TEST_F(Failures, SingleInstancesCrossAsTheirOneObjectBothWays) {
  struct Single {
    FailureKind kind;
    id object;
  };
  const Single singles[] = {
      {FailureKind::kTimeout,
       [Qor_sdkSdkExceptionNetworkExceptionTimeoutException timeoutException]},
      {FailureKind::kUnauthorized, [Qor_sdkSdkExceptionNetworkExceptionUnauthorized unauthorized]},
      {FailureKind::kNoData, [Qor_sdkSdkExceptionCacheExceptionNoDataException noDataException]},
      {FailureKind::kEmptyParams,
       [Qor_sdkValidationParamsExceptionEmptyParamsException emptyParamsException]},
      {FailureKind::kAuthorizedUserOnly,
       [Qor_sdkUserFeatureExceptionAuthorizedUserOnlyException authorizedUserOnlyException]},
      {FailureKind::kAccountLocked,
       [Qor_sdkAuthExceptionUserIdExceptionAccountLocked accountLocked]},
      {FailureKind::kClientRegistered,
       [Qor_sdkAuthExceptionSsoExceptionClientRegisteredException clientRegisteredException]},
  };
  for (const Single& single : singles) {
    const std::exception_ptr& shared = qor::objc::singleFailure(single.kind);
    EXPECT_EQ(toObjcFailure(shared), single.object) << str([single.object description]);
    EXPECT_EQ(toCppFailure(single.object), shared);
    EXPECT_EQ(t::textOf(shared), str([single.object description]));
  }
  for (int i = 0; i < qor::objc::kSingleFailureCount; ++i) {
    const auto kind = static_cast<FailureKind>(i);
    EXPECT_EQ(toCppFailure(toObjcFailure(qor::objc::singleFailure(kind))),
              qor::objc::singleFailure(kind));
  }
  // The object C++ code raises is the one the host compares with.
  EXPECT_EQ(toObjcFailure(t::accountLockedFailure()),
            [Qor_sdkAuthExceptionUserIdExceptionAccountLocked accountLocked]);
}

TEST_F(Failures, ARecordGivesOneWrapperWhileHeldAndBackTheVeryObject) {
  const std::exception_ptr response = t::responseFailure(400, 503, "Bad request");
  Qor_sdkThrowable* first = toObjcFailure(response);
  ASSERT_TRUE([first isKindOfClass:[Qor_sdkSdkExceptionNetworkExceptionResponseException class]]);
  EXPECT_EQ(str([first description]),
            "ResponseException(httpStatus=400, internalCode=503, message=Bad request)");
  EXPECT_EQ(toObjcFailure(response), first);
  EXPECT_EQ(toCppFailure(first), response);

  // Another object with the same fields is equal, but is another wrapper.
  Qor_sdkThrowable* twin = toObjcFailure(t::responseFailure(400, 503, "Bad request"));
  EXPECT_NE(twin, first);
  EXPECT_TRUE([twin isEqual:first]);
  EXPECT_EQ([twin hash], [first hash]);
}

TEST_F(Failures, AReleasedWrapperIsForgottenAndMadeAfresh) {
  const std::exception_ptr status = t::httpStatusFailure(502);
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  Qor_sdkThrowable* first = [toObjcFailure(status) retain];
  [pool drain];
  EXPECT_EQ(toObjcFailure(status), first);
  [first release];
  Qor_sdkThrowable* again = toObjcFailure(status);
  EXPECT_EQ(str([again description]), "HttpStatusException(httpStatus=502)");
  EXPECT_EQ(toCppFailure(again), status);
}

TEST_F(Failures, RecordsKeepTheirFieldsAndConvertTheirThrowable) {
  const std::exception_ptr io = t::runtimeError("disk full");
  const std::exception_ptr unknown = t::unknownFailure("could not save", io);
  Qor_sdkSdkExceptionUnknownException* failure =
      static_cast<Qor_sdkSdkExceptionUnknownException*>(toObjcFailure(unknown));
  ASSERT_TRUE([failure isKindOfClass:[Qor_sdkSdkExceptionUnknownException class]]);
  EXPECT_EQ(str([failure message]), "could not save");
  Qor_sdkThrowable* inner = [failure throwable];
  EXPECT_EQ([failure cause], inner);
  EXPECT_EQ(toCppFailure(inner), io);
  EXPECT_EQ(str([inner description]), "std::runtime_error: disk full");
  EXPECT_EQ(str([inner message]), "disk full");
  EXPECT_EQ(str([failure description]),
            "UnknownException(message=could not save, throwable=std::runtime_error: disk full)");

  Qor_sdkAuthExceptionAuthNotSuccessfulException* refused =
      static_cast<Qor_sdkAuthExceptionAuthNotSuccessfulException*>(
          toObjcFailure(t::authNotSuccessfulFailure(4, "refused", nullptr)));
  ASSERT_TRUE([refused isKindOfClass:[Qor_sdkAuthExceptionAuthNotSuccessfulException class]]);
  EXPECT_EQ([refused internalCode], 4);
  EXPECT_EQ([refused throwable], nil);
  EXPECT_EQ(str([refused description]),
            "AuthNotSuccessfulException(internalCode=4, message=refused, throwable=null)");
}

TEST_F(Failures, FailuresWithoutAnExportedClassArriveAsThrowablesOrTheirNearestBase) {
  Qor_sdkThrowable* foreign = toObjcFailure(t::runtimeError("boom"));
  EXPECT_TRUE([foreign isKindOfClass:[Qor_sdkThrowable class]]);
  EXPECT_FALSE([foreign isKindOfClass:[Qor_sdkSdkException class]]);
  EXPECT_EQ(str([foreign description]), "std::runtime_error: boom");

  Qor_sdkThrowable* internal = toObjcFailure(t::notImplementedFailure());
  EXPECT_EQ(str([internal description]),
            "com.halvane.qorsdk.tools.exceptions.NotImplementedFailure: An operation is not "
            "implemented.");

  Qor_sdkThrowable* notFound = toObjcFailure(t::ssoProviderNotFoundFailure(404, "no provider"));
  EXPECT_TRUE([notFound isKindOfClass:[Qor_sdkAuthException class]]);
  EXPECT_FALSE([notFound isKindOfClass:[Qor_sdkAuthExceptionSsoException class]]);
  EXPECT_TRUE([NSStringFromClass([notFound class]) hasPrefix:@"Qor_sdk"]);
  EXPECT_EQ(str([notFound description]),
            "SsoProviderNotFoundException(internalCode=404, message=no provider)");
  EXPECT_EQ(str([notFound message]), "no provider");
  EXPECT_EQ([static_cast<Qor_sdkSdkException*>(notFound) throwable], nil);
  EXPECT_EQ([notFound cause], nil);
  EXPECT_FALSE([notFound respondsToSelector:@selector(internalCode)]);
  Qor_sdkThrowable* sameFields = toObjcFailure(t::ssoProviderNotFoundFailure(404, "no provider"));
  EXPECT_TRUE([notFound isEqual:sameFields]);
  EXPECT_EQ([notFound hash], [sameFields hash]);
}

TEST_F(Failures, AHostsFailureTravelsThroughCppAndComesBackAsItself) {
  Qor_sdkThrowable* cause = [[[Qor_sdkThrowable alloc] initWithMessage:@"socket"] autorelease];
  Qor_sdkSdkException* mine = [[Qor_sdkSdkException alloc] initWithMessage:@"host failure"
                                                                 throwable:cause];
  const std::exception_ptr carried = toCppFailure(mine);
  EXPECT_TRUE(t::isSdkException(carried));
  EXPECT_EQ(t::textOf(carried), "com.halvane.qorsdk.api.exceptions.SdkException: host failure");
  EXPECT_EQ(t::throwableTextOf(carried), "Qor_sdkThrowable: socket");
  // C++ keeps the object alive after the host lets go.
  [mine release];
  EXPECT_EQ(toObjcFailure(carried), mine);
  EXPECT_EQ(toObjcFailure(carried), toObjcFailure(carried));

  Qor_sdkThrowable* plain = [[[Qor_sdkThrowable alloc] initWithMessage:@"plain"] autorelease];
  const std::exception_ptr plainCarried = toCppFailure(plain);
  EXPECT_FALSE(t::isSdkException(plainCarried));
  EXPECT_EQ(toObjcFailure(plainCarried), plain);
}

TEST_F(Failures, AHostSubclassesOwnThrowableCountsEverywhere) {
  HostUnknownException* mine = [[[HostUnknownException alloc]
      initWithMessage:@"wrapped"
            throwable:[Qor_sdkSdkExceptionNetworkExceptionTimeoutException timeoutException]]
      autorelease];
  EXPECT_EQ(str([mine description]),
            "UnknownException(message=wrapped, throwable=com.halvane.qorsdk.api.exceptions."
            "SdkException.NetworkException.ConnectionException)");
  EXPECT_EQ(t::throwableTextOf(toCppFailure(mine)),
            "com.halvane.qorsdk.api.exceptions.SdkException.NetworkException.ConnectionException");
}

TEST_F(Failures, NothingCrossesAsNothing) {
  EXPECT_EQ(toObjcFailure(nullptr), nil);
  EXPECT_EQ(toCppFailure(nil), nullptr);
}
