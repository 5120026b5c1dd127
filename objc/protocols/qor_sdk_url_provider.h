#pragma once

// The endpoint URL of every remote operation: a stored base URL followed by a fixed path, built
// afresh on every call. Every selector answers at once and never fails. Main thread.

#import <Foundation/Foundation.h>

NS_ASSUME_NONNULL_BEGIN

@protocol Qor_sdkUrlProvider
@required
// The signed-in endpoints, whose requests are signed.
- (NSArray<NSString *> *)provideAuthorizationUrls;
- (NSString *)provideDashboardSettings;
- (NSString *)provideDashboardUserSettings;
- (NSString *)provideFeatures;
- (NSString *)provideRefreshJwtToken;
- (NSString *)provideRefreshToken;
- (NSString *)provideRequestSetup;
- (NSString *)provideRetrieveAccessToken;
- (NSString *)provideRetrieveJwtToken;
- (NSString *)provideSso;
- (NSString *)provideSsoClientRegistration;
- (NSString *)provideStoreListForSubscriber;
- (NSString *)provideSubsidiaries;
// The endpoints reached without a signed-in token.
- (NSArray<NSString *> *)provideUnAuthorizationUrls;
- (NSString *)provideUserPermissions;
- (NSString *)provideUserProfile;
@end

NS_ASSUME_NONNULL_END
