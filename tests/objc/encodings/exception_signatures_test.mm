#import <Foundation/Foundation.h>
#include <gtest/gtest.h>

#import "objc/encodings/type_encoding.h"
#import "qor_sdk.h"

// The exception classes.

using qor::objc::testing::dataClassSignatures;
using qor::objc::testing::Signature;

TEST(ExceptionSignatures, MatchTheRule) {
  using qor::objc::testing::operator+;
  const std::vector<Signature> table =
      std::vector<Signature>{
          {"Qor_sdkSdkException", "initWithMessage:throwable:", "@@@"},
          {"Qor_sdkSdkException", "message", "@"},
          {"Qor_sdkSdkException", "throwable", "@"},
          {"Qor_sdkSdkException", "cause", "@"},
          {"Qor_sdkSdkException", "getStackTrace", "@"},
          {"Qor_sdkSdkException", "printStackTrace", "v"},
          {"Qor_sdkSdkException", "description", "@"},
          {"Qor_sdkSdkExceptionNetworkException", "init", "@"},
          {"Qor_sdkSdkExceptionCacheException", "init", "@"},
          {"Qor_sdkValidationParamsException", "init", "@"},
          {"Qor_sdkFeatureException", "init", "@"},
          {"Qor_sdkUserFeatureException", "init", "@"},
          {"Qor_sdkAuthException", "init", "@"},
          {"Qor_sdkAuthExceptionUserIdException", "init", "@"},
          {"Qor_sdkAuthExceptionSsoException", "init", "@"},
          {"Qor_sdkSdkExceptionNetworkExceptionTimeoutException", "+timeoutException", "@"},
          {"Qor_sdkSdkExceptionNetworkExceptionConnectionException", "+connectionException", "@"},
          {"Qor_sdkSdkExceptionNetworkExceptionEmptyResponseException", "+emptyResponseException",
           "@"},
          {"Qor_sdkSdkExceptionNetworkExceptionUnauthorized", "+unauthorized", "@"},
          {"Qor_sdkSdkExceptionCacheExceptionNoDataException", "+noDataException", "@"},
          {"Qor_sdkValidationParamsExceptionEmptyParamsException", "+emptyParamsException", "@"},
          {"Qor_sdkUserFeatureExceptionUniversalUserOnlyException", "+universalUserOnlyException",
           "@"},
          {"Qor_sdkUserFeatureExceptionAuthorizedUserOnlyException", "+authorizedUserOnlyException",
           "@"},
          {"Qor_sdkAuthExceptionUserIdExceptionNotSupportLoginException",
           "+notSupportLoginException", "@"},
          {"Qor_sdkAuthExceptionUserIdExceptionNotConfiguredUserRoleException",
           "+notConfiguredUserRoleException", "@"},
          {"Qor_sdkAuthExceptionUserIdExceptionUserAccessException", "+userAccessException", "@"},
          {"Qor_sdkAuthExceptionUserIdExceptionAccountLocked", "+accountLocked", "@"},
          {"Qor_sdkAuthExceptionSsoExceptionSsoAccessCodeNotFoundOrExpiredException",
           "+ssoAccessCodeNotFoundOrExpiredException", "@"},
          {"Qor_sdkAuthExceptionSsoExceptionEmptySsoIdentifierException",
           "+emptySsoIdentifierException", "@"},
          {"Qor_sdkAuthExceptionSsoExceptionInvalidClientIdentifierException",
           "+invalidClientIdentifierException", "@"},
          {"Qor_sdkAuthExceptionSsoExceptionClientRegisteredException",
           "+clientRegisteredException", "@"},
      } +
      dataClassSignatures("Qor_sdkSdkExceptionUnknownException",
                          {{"message", "@"}, {"throwable", "@"}}) +
      dataClassSignatures("Qor_sdkSdkExceptionNetworkExceptionHttpStatusException",
                          {{"httpStatus", "i"}}) +
      dataClassSignatures("Qor_sdkSdkExceptionNetworkExceptionResponseException",
                          {{"httpStatus", "i"}, {"internalCode", "i"}, {"message", "@"}}) +
      dataClassSignatures("Qor_sdkAuthExceptionAuthNotSuccessfulException",
                          {{"internalCode", "i"}, {"message", "@"}, {"throwable", "@"}});
  qor::objc::testing::ExpectSignatures(table);
}
