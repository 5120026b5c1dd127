#pragma once

// The signed-in user's operations of an interactor's API object
// (Qor_sdkQorAuthorizedUserInteractor). Completion handlers as in qor_sdk_qor_auth.h.
// subscribeUser and subscribeSubsidiaries answer at once with a stream object: values
// Qor_sdkUser, and NSArrays of Qor_sdkSubscriber.

#import <Foundation/Foundation.h>

#import "base/qor_sdk_number.h"
#import "base/qor_sdk_unit.h"
#import "core/qor_sdk_flow.h"

NS_ASSUME_NONNULL_BEGIN

@protocol Qor_sdkQorAuthorizedUser
@required
- (void)getDefaultUserSetupIdWithCompletionHandler:
    (void (^)(Qor_sdkInt *_Nullable result, NSError *_Nullable error))completionHandler;
- (void)getUserIdWithCompletionHandler:(void (^)(Qor_sdkInt *_Nullable result,
                                                 NSError *_Nullable error))completionHandler;
- (void)isQuestionOptionalWithCompletionHandler:
    (void (^)(Qor_sdkBoolean *_Nullable result, NSError *_Nullable error))completionHandler;
- (void)logoutWithCompletionHandler:(void (^)(Qor_sdkUnit *_Nullable result,
                                              NSError *_Nullable error))completionHandler;
- (void)refreshUserProfileWithCompletionHandler:
    (void (^)(Qor_sdkUnit *_Nullable result, NSError *_Nullable error))completionHandler;
- (void)setCurrentSubscriberSubscriberId:(int32_t)subscriberId
                       completionHandler:(void (^)(Qor_sdkUnit *_Nullable result,
                                                   NSError *_Nullable error))completionHandler;
- (id<Qor_sdkFlow>)subscribeSubsidiaries;
- (id<Qor_sdkFlow>)subscribeUser;
@end

NS_ASSUME_NONNULL_END
