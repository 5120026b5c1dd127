#import <Foundation/Foundation.h>
#include <gtest/gtest.h>
#include <objc/runtime.h>

#include <string>
#include <vector>

#import "objc/support/objc_test.h"
#import "qor_sdk.h"

using qor::objc::testing::str;

namespace {

class Exceptions : public qor::objc::testing::ObjcTest {};

const std::string kPackage = "com.halvane.qorsdk.api.exceptions.";

struct Case {
  Qor_sdkSdkException* failure;
  std::string text;  // after the package
  std::vector<Class> kinds;
  std::vector<Class> notKinds;
};

}  // namespace

TEST_F(Exceptions, SingleInstancesAndGroupsPrintTheirNameAndSitInTheirTree) {
  Class sdk = [Qor_sdkSdkException class];
  Class network = [Qor_sdkSdkExceptionNetworkException class];
  Class feature = [Qor_sdkFeatureException class];
  Class auth = [Qor_sdkAuthException class];
  Class userId = [Qor_sdkAuthExceptionUserIdException class];
  Class sso = [Qor_sdkAuthExceptionSsoException class];
  Class userFeature = [Qor_sdkUserFeatureException class];
  const Case cases[] = {
      {[Qor_sdkSdkExceptionNetworkExceptionTimeoutException timeoutException],
       "SdkException.NetworkException.TimeoutException",
       {network, sdk},
       {}},
      {[Qor_sdkSdkExceptionNetworkExceptionConnectionException connectionException],
       "SdkException.NetworkException.ConnectionException",
       {network, sdk},
       {}},
      {[Qor_sdkSdkExceptionNetworkExceptionEmptyResponseException emptyResponseException],
       "SdkException.NetworkException.EmptyResponseException",
       {network, sdk},
       {}},
      {[Qor_sdkSdkExceptionNetworkExceptionUnauthorized unauthorized],
       "SdkException.NetworkException.Unauthorized",
       {sdk},
       {network}},
      {[Qor_sdkSdkExceptionCacheExceptionNoDataException noDataException],
       "SdkException.CacheException.NoDataException",
       {[Qor_sdkSdkExceptionCacheException class]},
       {network}},
      {[Qor_sdkValidationParamsExceptionEmptyParamsException emptyParamsException],
       "ValidationParamsException.EmptyParamsException",
       {[Qor_sdkValidationParamsException class], sdk},
       {feature}},
      {[Qor_sdkUserFeatureExceptionUniversalUserOnlyException universalUserOnlyException],
       "UserFeatureException.UniversalUserOnlyException",
       {userFeature, feature, sdk},
       {auth}},
      {[Qor_sdkUserFeatureExceptionAuthorizedUserOnlyException authorizedUserOnlyException],
       "UserFeatureException.AuthorizedUserOnlyException",
       {userFeature, feature, sdk},
       {auth}},
      {[Qor_sdkAuthExceptionUserIdExceptionNotSupportLoginException notSupportLoginException],
       "AuthException.UserIdException.NotSupportLoginException",
       {auth, feature},
       {userId}},
      {[Qor_sdkAuthExceptionUserIdExceptionNotConfiguredUserRoleException
            notConfiguredUserRoleException],
       "AuthException.UserIdException.NotConfiguredUserRoleException",
       {auth},
       {userId}},
      {[Qor_sdkAuthExceptionUserIdExceptionUserAccessException userAccessException],
       "AuthException.UserIdException.UserAccessException",
       {auth},
       {userId}},
      {[Qor_sdkAuthExceptionUserIdExceptionAccountLocked accountLocked],
       "AuthException.UserIdException.AccountLocked",
       {auth, feature, sdk},
       {userId, sso}},
      {[Qor_sdkAuthExceptionSsoExceptionSsoAccessCodeNotFoundOrExpiredException
            ssoAccessCodeNotFoundOrExpiredException],
       "AuthException.SsoException.SsoAccessCodeNotFoundOrExpiredException",
       {auth},
       {sso}},
      {[Qor_sdkAuthExceptionSsoExceptionEmptySsoIdentifierException emptySsoIdentifierException],
       "AuthException.SsoException.EmptySsoIdentifierException",
       {auth},
       {sso}},
      {[Qor_sdkAuthExceptionSsoExceptionInvalidClientIdentifierException
            invalidClientIdentifierException],
       "AuthException.SsoException.InvalidClientIdentifierException",
       {auth},
       {sso}},
      {[Qor_sdkAuthExceptionSsoExceptionClientRegisteredException clientRegisteredException],
       "AuthException.SsoException.ClientRegisteredException",
       {auth},
       {sso}},
      {[[[Qor_sdkAuthException alloc] init] autorelease], "AuthException", {feature, sdk}, {}},
      {[[Qor_sdkSdkExceptionNetworkException new] autorelease],
       "SdkException.NetworkException",
       {sdk},
       {}},
      {[[[Qor_sdkAuthExceptionSsoException alloc] init] autorelease],
       "AuthException.SsoException",
       {auth},
       {}},
      {[[[Qor_sdkUserFeatureException alloc] init] autorelease],
       "UserFeatureException",
       {feature},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(str([c.failure description]), kPackage + c.text);
    EXPECT_EQ([c.failure message], nil);
    EXPECT_EQ([c.failure throwable], nil);
    EXPECT_EQ([c.failure cause], nil);
    EXPECT_TRUE([c.failure isKindOfClass:[Qor_sdkThrowable class]]);
    for (Class kind : c.kinds) EXPECT_TRUE([c.failure isKindOfClass:kind]) << class_getName(kind);
    for (Class kind : c.notKinds) {
      EXPECT_FALSE([c.failure isKindOfClass:kind]) << class_getName(kind);
    }
    EXPECT_FALSE([c.failure isEqual:[[[Qor_sdkAuthException alloc] init] autorelease]]);
  }
}

TEST_F(Exceptions, SingleInstancesAreTheSameObjectEveryTime) {
  EXPECT_EQ([Qor_sdkAuthExceptionUserIdExceptionAccountLocked accountLocked],
            [Qor_sdkAuthExceptionUserIdExceptionAccountLocked accountLocked]);
  EXPECT_EQ([Qor_sdkSdkExceptionNetworkExceptionUnauthorized unauthorized],
            [Qor_sdkSdkExceptionNetworkExceptionUnauthorized unauthorized]);
  EXPECT_NE(
      static_cast<id>([Qor_sdkSdkExceptionNetworkExceptionUnauthorized unauthorized]),
      static_cast<id>([Qor_sdkSdkExceptionNetworkExceptionTimeoutException timeoutException]));
}

TEST_F(Exceptions, TheRootKeepsMessageAndThrowableAsCause) {
  Qor_sdkThrowable* inner = [[[Qor_sdkThrowable alloc] initWithMessage:@"io"] autorelease];
  Qor_sdkSdkException* failure = [[[Qor_sdkSdkException alloc] initWithMessage:@"boom"
                                                                     throwable:inner] autorelease];
  EXPECT_EQ(str([failure description]), kPackage + "SdkException: boom");
  EXPECT_EQ([failure throwable], inner);
  EXPECT_EQ([failure cause], inner);
  EXPECT_EQ(str([[[[Qor_sdkSdkException alloc] initWithMessage:nil
                                                     throwable:nil] autorelease] description]),
            kPackage + "SdkException");
}

TEST_F(Exceptions, RecordsCompareHashAndPrintTheirFields) {
  Qor_sdkSdkExceptionNetworkExceptionResponseException* response =
      [[[Qor_sdkSdkExceptionNetworkExceptionResponseException alloc]
          initWithHttpStatus:400
                internalCode:503
                     message:@"Bad request"] autorelease];
  Qor_sdkSdkExceptionNetworkExceptionResponseException* same =
      [response doCopyHttpStatus:400 internalCode:503 message:@"Bad request"];
  EXPECT_TRUE([response isEqual:same]);
  EXPECT_EQ([response hash], [same hash]);
  EXPECT_FALSE([response isEqual:[response doCopyHttpStatus:401
                                               internalCode:503
                                                    message:@"Bad request"]]);
  EXPECT_EQ(str([response description]),
            "ResponseException(httpStatus=400, internalCode=503, message=Bad request)");
  EXPECT_EQ(str([response message]), "Bad request");
  EXPECT_EQ([response throwable], nil);
  EXPECT_EQ([response cause], nil);
  EXPECT_TRUE([response isKindOfClass:[Qor_sdkSdkExceptionNetworkException class]]);

  Qor_sdkSdkExceptionNetworkExceptionHttpStatusException* status =
      [[[Qor_sdkSdkExceptionNetworkExceptionHttpStatusException alloc] initWithHttpStatus:503]
          autorelease];
  EXPECT_EQ(str([status description]), "HttpStatusException(httpStatus=503)");
  EXPECT_EQ([status hash], 503u);
  EXPECT_EQ([status message], nil);
  EXPECT_EQ([status throwable], nil);
  EXPECT_TRUE([status isEqual:[status doCopyHttpStatus:503]]);

  Qor_sdkAuthExceptionAuthNotSuccessfulException* refused =
      [[[Qor_sdkAuthExceptionAuthNotSuccessfulException alloc] initWithInternalCode:12
                                                                            message:@"no"
                                                                          throwable:nil]
          autorelease];
  EXPECT_EQ(str([refused description]),
            "AuthNotSuccessfulException(internalCode=12, message=no, throwable=null)");
  EXPECT_EQ([refused cause], nil);
  Qor_sdkThrowable* inner = [Qor_sdkSdkExceptionNetworkExceptionTimeoutException timeoutException];
  Qor_sdkAuthExceptionAuthNotSuccessfulException* withInner = [refused doCopyInternalCode:12
                                                                                  message:@"no"
                                                                                throwable:inner];
  EXPECT_EQ([withInner throwable], inner);
  EXPECT_EQ([withInner cause], nil);
  EXPECT_EQ(str([withInner description]),
            "AuthNotSuccessfulException(internalCode=12, message=no, throwable=" + kPackage +
                "SdkException.NetworkException.TimeoutException)");
  EXPECT_FALSE([withInner isEqual:refused]);
}

TEST_F(Exceptions, UnknownFailuresKeepTheOriginalAsThrowableAndCause) {
  Qor_sdkThrowable* original = [[[Qor_sdkThrowable alloc] initWithMessage:@"disk"] autorelease];
  Qor_sdkSdkExceptionUnknownException* unknown =
      [[[Qor_sdkSdkExceptionUnknownException alloc] initWithMessage:@"failed"
                                                          throwable:original] autorelease];
  EXPECT_EQ([unknown throwable], original);
  EXPECT_EQ([unknown cause], original);
  EXPECT_EQ(str([unknown message]), "failed");
  EXPECT_EQ(str([unknown description]),
            "UnknownException(message=failed, throwable=Qor_sdkThrowable: disk)");
  EXPECT_TRUE([unknown isEqual:[unknown doCopyMessage:@"failed" throwable:original]]);
  // The throwable compares by its own equality: identity for a plain throwable.
  EXPECT_FALSE([unknown isEqual:[unknown doCopyMessage:@"failed"
                                             throwable:[[[Qor_sdkThrowable alloc]
                                                           initWithMessage:@"disk"] autorelease]]]);
  EXPECT_EQ([unknown component2], original);
}
