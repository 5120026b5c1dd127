#pragma once

// The host's entry to signing in.
//
// How every callback interactor works (this one and the six others):
// - An interactor wraps one API object: the SDK's own (from the start-up object) or any object
//   of the host conforming to the API protocol; the initializer raises
//   NSInvalidArgumentException for nil or an object that conforms to nothing of it, and -init
//   (unavailable, but reachable at run time) raises NSGenericException.
// - Each method returns at once. The operation starts in a later turn of the main queue, and its
//   answer reaches `callback` later, exactly once, on the main thread, as a Qor_sdkHvResult:
//   the value (a box for numbers and Booleans; the Qor_sdkUnit instance, never nil, for an
//   operation without a value) or the very failure object that ended the operation.
// - Calls are not serialised: they start in call order, interleave where they wait, and answer
//   in the order they finish. A failure of one call never affects another.
// - A pending call keeps its interactor, its API object and its callback alive; releasing the
//   interactor stops nothing.
// - With a host's API object, the result of its completion handler is checked against the
//   declared type (any NSNumber for numbers and Booleans); a missing result or one of another
//   class fails the call.
// - A nil argument where an object is required answers with a failure without calling the API
//   object; a nil string is passed as the empty string; a nil callback runs the operation and
//   drops its answer.
// Main thread only: a call made on another thread raises NSGenericException and starts nothing.

#import "api/qor_sdk_sso_auth_state.h"
#import "base/qor_sdk_base.h"
#import "core/qor_sdk_hv_result.h"
#import "core/qor_sdk_task_scope.h"
#import "protocols/qor_sdk_qor_auth.h"

NS_ASSUME_NONNULL_BEGIN

@interface Qor_sdkQorAuthInteractor : Qor_sdkBase <Qor_sdkTaskScope> {
 @private
  void *_qorCore;
}
- (instancetype)initWithHvAuth:(id<Qor_sdkQorAuth>)hvAuth;
QOR_SDK_INIT_UNAVAILABLE

// A Qor_sdkSsoAuthStateSsoUrl (the sign-in page to open) or the
// Qor_sdkSsoAuthStateSsoClientRegistrationSuccessful instance.
- (void)authWithSSOIdSsoId:(NSString *)ssoId
                  callback:
                      (nullable void (^)(Qor_sdkHvResult<Qor_sdkSsoAuthState *> *result))callback;
// Signs in with the device's SSO client identity registered earlier.
- (void)authWithClientIdCallback:(nullable void (^)(Qor_sdkHvResult *result))callback;
- (void)authWithUserIdUserId:(NSString *)userId
                    password:(NSString *)password
                    callback:(nullable void (^)(Qor_sdkHvResult *result))callback;
// Signs in with the authorization code the identity provider handed back.
- (void)authWithAuthenticationCodeAuthenticationCode:(NSString *)authenticationCode
                                            callback:(nullable void (^)(Qor_sdkHvResult *result))
                                                         callback;
@end

NS_ASSUME_NONNULL_END
