#pragma once

// The sign-in operations of an interactor's API object (Qor_sdkQorAuthInteractor), for a host
// that brings its own.
//
// Like every API protocol: each selector is sent on the main thread, and its completion handler
// must be called exactly once, on the main thread, with (result, nil) or (nil, error); the SDK
// raises NSGenericException when it gets both (and fails the call). A call whose handler is
// never called stays pending. The SDK's own objects answering the protocol always complete in
// a later turn, and report every failure as an NSError (core/qor_sdk_errors.h).

#import <Foundation/Foundation.h>

#import "api/qor_sdk_sso_auth_state.h"
#import "base/qor_sdk_unit.h"

NS_ASSUME_NONNULL_BEGIN

@protocol Qor_sdkQorAuth
@required
- (void)authWithAuthenticationCodeAuthenticationCode:(NSString *)authenticationCode
                                   completionHandler:
                                       (void (^)(Qor_sdkUnit *_Nullable result,
                                                 NSError *_Nullable error))completionHandler;
- (void)authWithClientIdWithCompletionHandler:(void (^)(Qor_sdkUnit *_Nullable result,
                                                        NSError *_Nullable error))completionHandler;
// The result is a Qor_sdkSsoAuthStateSsoUrl or the
// Qor_sdkSsoAuthStateSsoClientRegistrationSuccessful instance.
- (void)authWithSSOIdSsoId:(NSString *)ssoId
         completionHandler:(void (^)(Qor_sdkSsoAuthState *_Nullable result,
                                     NSError *_Nullable error))completionHandler;
- (void)authWithUserIdUserId:(NSString *)userId
                    password:(NSString *)password
           completionHandler:
               (void (^)(Qor_sdkUnit *_Nullable result, NSError *_Nullable error))completionHandler;
@end

NS_ASSUME_NONNULL_END
