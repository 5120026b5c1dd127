#pragma once

// The body of every token response of the service: the access token, its type and the refresh
// token. A plain class, not a record: identity equality, the address hash, and a text that is
// only the qualified class name and the hash
// ("com.halvane.qorsdk.data.core.remote.models.response.auth.AuthTokenRemote@1f2e3d"), so no
// token ever reaches a text. JSON body
// {"access_token":...,"token_type":...,"refresh_token":...} through the companion's serializer.
// Immutable. Main thread.
//
// Qor_sdkAuthTokenRemoteCompanion: one object for the process (+companion); its serializer is
// made on first use and is the same object on every call. Any thread.

#import "base/qor_sdk_base.h"
#import "data/qor_sdk_json_serializer.h"

NS_ASSUME_NONNULL_BEGIN

@interface Qor_sdkAuthTokenRemote : Qor_sdkBase {
 @private
  NSString *_token;
  NSString *_tokenType;
  NSString *_refreshToken;
}
- (instancetype)initWithToken:(NSString *)token
                    tokenType:(NSString *)tokenType
                 refreshToken:(NSString *)refreshToken;
QOR_SDK_INIT_UNAVAILABLE
// The access token.
@property(readonly) NSString *token;
@property(readonly) NSString *tokenType;
@property(readonly) NSString *refreshToken;
@end

@interface Qor_sdkAuthTokenRemoteCompanion : Qor_sdkBase
QOR_SDK_FACTORY_ONLY
+ (instancetype)companion;
- (id<Qor_sdkJsonSerializer>)serializer;
@end

NS_ASSUME_NONNULL_END
