/*
 * Carries the service's base URLs as one value from the host to setupUrlsBaseUrls:callback:. The
 * properties are read-only, so a changed set is a new object made with doCopy, which takes all
 * four values: pass the current ones for those that stay.
 */
#pragma once

// The four base URLs of the service, which the host passes to the URL setup. An immutable record:
// value equality and hash, text "ConfigurationBaseUrlsParams(hvUnAuthorizedUrl=..., ...)".
// Main thread.

#import "base/qor_sdk_base.h"

NS_ASSUME_NONNULL_BEGIN

@interface Qor_sdkConfigurationBaseUrlsParams : Qor_sdkBase {
 @private
  NSString *_hvUnAuthorizedUrl;
  NSString *_hvAuthorizationUrl;
  NSString *_hvAuthorizedUrl;
  NSString *_jwtAuthorizationUrl;
}
- (instancetype)initWithHvUnAuthorizedUrl:(NSString *)hvUnAuthorizedUrl
                       hvAuthorizationUrl:(NSString *)hvAuthorizationUrl
                          hvAuthorizedUrl:(NSString *)hvAuthorizedUrl
                      jwtAuthorizationUrl:(NSString *)jwtAuthorizationUrl;
QOR_SDK_INIT_UNAVAILABLE
- (Qor_sdkConfigurationBaseUrlsParams *)doCopyHvUnAuthorizedUrl:(NSString *)hvUnAuthorizedUrl
                                             hvAuthorizationUrl:(NSString *)hvAuthorizationUrl
                                                hvAuthorizedUrl:(NSString *)hvAuthorizedUrl
                                            jwtAuthorizationUrl:(NSString *)jwtAuthorizationUrl;
- (NSString *)component1;
- (NSString *)component2;
- (NSString *)component3;
- (NSString *)component4;
// The component methods follow this order, so component2 is hvAuthorizationUrl and component3 is
// hvAuthorizedUrl. All four share one type, so the compiler does not notice two swapped URLs.
@property(readonly) NSString *hvUnAuthorizedUrl;
@property(readonly) NSString *hvAuthorizationUrl;
@property(readonly) NSString *hvAuthorizedUrl;
@property(readonly) NSString *jwtAuthorizationUrl;
@end

NS_ASSUME_NONNULL_END
