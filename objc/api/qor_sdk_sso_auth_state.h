#pragma once

// The answer of the SSO lookup, one of two cases, told apart with isKindOfClass: (or by comparing
// with the registration's single instance):
// - Qor_sdkSsoAuthStateSsoUrl: the identity provider's sign-in URL, which the host opens;
// - Qor_sdkSsoAuthStateSsoClientRegistrationSuccessful: the device registered itself as an SSO
//   client instead; one object for the whole process, usable on any thread.
// The base's init makes a bare object that is neither case; the SDK never hands one out.

#import "base/qor_sdk_base.h"

NS_ASSUME_NONNULL_BEGIN

@interface Qor_sdkSsoAuthState : Qor_sdkBase
- (instancetype)init;
+ (instancetype)new;
@end

// A record: value equality and hash, text "SsoUrl(url=...)". Main thread.
@interface Qor_sdkSsoAuthStateSsoUrl : Qor_sdkSsoAuthState {
 @private
  NSString *_url;
}
- (instancetype)initWithUrl:(NSString *)url;
QOR_SDK_INIT_UNAVAILABLE
- (Qor_sdkSsoAuthStateSsoUrl *)doCopyUrl:(NSString *)url;
- (NSString *)component1;
@property(readonly) NSString *url;
@end

@interface Qor_sdkSsoAuthStateSsoClientRegistrationSuccessful : Qor_sdkSsoAuthState
QOR_SDK_FACTORY_ONLY
+ (Qor_sdkSsoAuthStateSsoClientRegistrationSuccessful *)ssoClientRegistrationSuccessful;
@end

NS_ASSUME_NONNULL_END
